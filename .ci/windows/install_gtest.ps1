# GoogleTest for the MSVC build, from the vcpkg that the hosted Windows runner brings.
$ErrorActionPreference = 'Stop'
if (-not $env:VCPKG_INSTALLATION_ROOT) { throw 'VCPKG_INSTALLATION_ROOT names no vcpkg' }
& (Join-Path $env:VCPKG_INSTALLATION_ROOT 'vcpkg.exe') install gtest:x64-windows
if ($LASTEXITCODE -ne 0) { throw "vcpkg: exit status $LASTEXITCODE" }
