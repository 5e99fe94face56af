# The mingw build made by the Linux job, on Windows' own console: its unit tests, then the console
# driver against the game of the download, unpacked as a player unpacks it.
# Usage: test_download.ps1 FOLDER (what .ci/collect_windows_build.sh gathered)
param([Parameter(Mandatory = $true)][string] $Folder)
$ErrorActionPreference = 'Stop'

$zip = @(Get-ChildItem -Path $Folder -Filter 'verschiebepuzzle-*-win64.zip')
if ($zip.Count -ne 1) { throw "expected one download in $Folder, found $($zip.Count)" }
$unpacked = Join-Path $Folder 'download'
Expand-Archive -Path $zip[0].FullName -DestinationPath $unpacked -Force
$game = @(Get-ChildItem -Path $unpacked -Recurse -Filter 'verschiebepuzzle.exe')
if ($game.Count -ne 1) { throw "expected one verschiebepuzzle.exe in the download, found $($game.Count)" }

& (Join-Path $Folder 'unit_tests.exe')
if ($LASTEXITCODE -ne 0) { throw "unit tests: exit status $LASTEXITCODE" }

$started = Get-Date
& (Join-Path $Folder 'windows_console_driver.exe') $game[0].FullName
if ($LASTEXITCODE -ne 0) { throw "console driver: exit status $LASTEXITCODE" }
'console driver: every case passed in {0:N1} s' -f ((Get-Date) - $started).TotalSeconds
