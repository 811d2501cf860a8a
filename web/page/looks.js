// The look-book's shelf in the browser (an emscripten --js-library): the looks live in the
// site's IndexedDB, read whole into memory before the game starts, so the game reads and keeps
// them at once; writes go to the database afterwards, each keep with the removals it brings in
// one transaction, so a full quota keeps the old book as it was. Nothing leaves the device.
mergeInto(LibraryManager.library, {
  $lookShelf: {
    looks: [],     // {key, picture, thumbnail}, oldest first
    db: null,
    batch: null,   // the writes of this turn of the event loop
    saved: null,   // settles once every write so far has been stored or refused
    askedToPersist: false,
    open: function () {
      lookShelf.saved = Promise.resolve();
      if (typeof indexedDB === 'undefined') return;
      addRunDependency('looks');
      const done = () => removeRunDependency('looks');
      let request;
      try {
        request = indexedDB.open('quillaby-salon', 1);
      } catch (e) {
        return done();
      }
      request.onupgradeneeded = () => request.result.createObjectStore('looks', { keyPath: 'key' });
      request.onerror = () => done();
      request.onblocked = () => done();
      request.onsuccess = () => {
        const db = request.result;
        const all = db.transaction('looks').objectStore('looks').getAll();
        all.onsuccess = () => {
          lookShelf.db = db;
          lookShelf.looks = all.result.filter((l) => Number.isInteger(l.key) && l.picture instanceof Uint8Array &&
                                                     l.thumbnail instanceof Uint8Array).sort((a, b) => a.key - b.key);
          done();
        };
        all.onerror = () => done();
      };
    },
    write: function (op) {
      if (!lookShelf.db) return;
      if (!lookShelf.batch) {
        lookShelf.batch = [];
        lookShelf.saved = new Promise((settled) => setTimeout(() => {
          const ops = lookShelf.batch;
          lookShelf.batch = null;
          try {
            const tx = lookShelf.db.transaction('looks', 'readwrite');
            tx.oncomplete = tx.onabort = tx.onerror = () => settled();
            const store = tx.objectStore('looks');
            for (const o of ops) o.put ? store.put(o.put) : store.delete(o.remove);
          } catch (e) {
            settled();  // storage refused: the book on the device stays as it was
          }
        }));
      }
      lookShelf.batch.push(op);
    },
    find: function (key) { return lookShelf.looks.find((l) => l.key === key); },
  },
  $lookShelf__postset: 'lookShelf.open(); Module["looksSaved"] = () => lookShelf.saved;',

  salon_looks_count__deps: ['$lookShelf'],
  salon_looks_count: function () { return lookShelf.looks.length; },
  salon_looks_key__deps: ['$lookShelf'],
  salon_looks_key: function (index) { return lookShelf.looks[index] ? lookShelf.looks[index].key : 0; },
  // Copies the look's picture (part 0) or thumbnail (part 1) to `to` if it fits `room`; its size,
  // or -1 when there is no such look.
  salon_looks_copy__deps: ['$lookShelf'],
  salon_looks_copy: function (key, part, to, room) {
    const look = lookShelf.find(key);
    if (!look) return -1;
    const bytes = part === 0 ? look.picture : look.thumbnail;
    if (to && bytes.length <= room) HEAPU8.set(bytes, to);
    return bytes.length;
  },
  salon_looks_put__deps: ['$lookShelf'],
  salon_looks_put: function (picture, pictureLength, thumbnail, thumbnailLength) {
    const last = lookShelf.looks[lookShelf.looks.length - 1];
    const look = { key: last ? last.key + 1 : 1, picture: HEAPU8.slice(picture, picture + pictureLength),
                   thumbnail: HEAPU8.slice(thumbnail, thumbnail + thumbnailLength) };
    lookShelf.looks.push(look);
    lookShelf.write({ put: look });
    // Kept on the device for good where the browser offers it (Safari may clear sites' storage).
    if (navigator.storage && navigator.storage.persist && !lookShelf.askedToPersist) {
      lookShelf.askedToPersist = true;
      navigator.storage.persist().catch(() => {});
    }
    return look.key;
  },
  salon_looks_remove__deps: ['$lookShelf'],
  salon_looks_remove: function (key) {
    lookShelf.looks = lookShelf.looks.filter((l) => l.key !== key);
    lookShelf.write({ remove: key });
  },
});
