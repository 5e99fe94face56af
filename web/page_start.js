// What the page begins while the browser still reads it, before it sets itself up (page.js): the
// game's WebAssembly module unpacked, and for a game that builds tables the tables kept in the
// browser read. Both take a few tens of milliseconds that the game would otherwise wait for.
// page.js takes them from pageStart.
var pageStart = (() => {
  "use strict";

  // The module, gzipped in the page as Base64 (web/pack_module.py). A browser without
  // DecompressionStream rejects it, and the page says so.
  async function unpackGameModule() {
    const text = atob(document.getElementById("game-module").textContent);
    const packed = new Uint8Array(text.length);
    for (let at = 0; at < text.length; ++at) {
      packed[at] = text.charCodeAt(at);
    }
    return new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
  }

  // The hints' tables for the larger boards, kept in the browser's own storage (IndexedDB) from
  // one visit to the next: the game checks what it is handed as it checks a file (its header and
  // checksum) and builds the tables anew where they do not check out. Where the browser refuses
  // the storage (a private window, a full disk), nothing is kept and each game builds them.
  const tableStore = {
    opened: null,
    reading: null,
    known: null,  // the sets read or kept during this visit, by name
    open() {
      this.opened ??= new Promise((resolve) => {
        try {
          const request = indexedDB.open("verschiebepuzzle", 1);
          request.onupgradeneeded = () => request.result.createObjectStore("tables");
          request.onsuccess = () => resolve(request.result);
          request.onerror = () => resolve(null);
          request.onblocked = () => resolve(null);
        } catch {
          resolve(null);
        }
      });
      return this.opened;
    },
    // One read for the visit, begun as the page opens where its address asks for tables.
    read() {
      this.reading ??= this.readStored();
      return this.reading;
    },
    async readStored() {
      const database = await this.open();
      const stored = [];
      if (database) {
        await new Promise((resolve) => {
          try {
            const cursor = database.transaction("tables").objectStore("tables").openCursor();
            cursor.onsuccess = () => {
              if (!cursor.result) {
                resolve();
                return;
              }
              if (cursor.result.value instanceof Blob) {
                stored.push([cursor.result.key, cursor.result.value]);
              }
              cursor.result.continue();
            };
            cursor.onerror = () => resolve();
          } catch {
            resolve();
          }
        });
      }
      // Stored as Blobs, whose bytes come without holding up the page; all of them at once.
      const sets = {};
      await Promise.all(stored.map(async ([name, blob]) => {
        try {
          sets[name] = new Uint8Array(await blob.arrayBuffer());
        } catch {
          // unreadable: the game builds this set again
        }
      }));
      this.known ??= sets;
      return this.known;
    },
    keep(name, blob) {
      blob.arrayBuffer().then((bytes) => {
        (this.known ??= {})[name] = new Uint8Array(bytes);
      });
      this.open().then((database) => {
        try {
          database?.transaction("tables", "readwrite").objectStore("tables").put(blob, name);
        } catch {
          // refused: the next visit builds the tables again
        }
      });
    },
  };

  // Whether a game builds tables: for its hints on a board larger than 3x3, and for a 4x4 start at
  // a distance, whose board comes from the 4x4 tables. Only such a
  // game's start waits for the tables kept in the browser. Names as the game takes them, in full
  // or cut short (--s=4 is --size=4).
  function buildsTables(query) {
    const entries = [...new URLSearchParams(query)];
    const named = (full, shortest) => entries.filter(([name]) => name.length >= shortest && full.startsWith(name));
    const larger = named("size", 1).some(([, value]) => Number(value) > 3) ||
      named("board", 1).some(([, value]) => value.split("/").length > 3);
    const fourAtDistance = named("size", 1).some(([, value]) => Number(value) === 4) && named("distance", 1).length > 0;
    return (larger && named("hints", 3).length > 0) || fourAtDistance;
  }

  const gameModule = unpackGameModule();
  gameModule.catch(() => {});  // handled where the page starts the game
  if (buildsTables(window.location.search)) {
    tableStore.read();
  }
  return {gameModule, tableStore, buildsTables};
})();
