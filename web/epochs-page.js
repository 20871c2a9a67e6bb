// The page around the game: the canvas at the window's size, the data folder
// on the browser's storage (IndexedDB), sound after the first gesture, no
// browser menu over the canvas, and hooks the page's tests read.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  // The guide turns its pages with a right click: the browser's menu stays away.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  const ratio = window.devicePixelRatio || 1;
  const width = Math.round(window.innerWidth * ratio);
  const height = Math.round(window.innerHeight * ratio);

  // Copies of the data folder to the browser's storage. Writes that come
  // close together are copied once; one that comes while a copy runs gets one
  // copy after it, and whoever asked then waits for that later copy, which
  // holds what they wrote (not for the one already running, which may not).
  let copying = null;
  let nextCopy = null;
  function copyOnce() {
    return new Promise((resolve) => {
      FS.syncfs(false, (err) => {
        if (err) console.error('[Storage] could not keep the data folder:', err);
        copying = null;
        resolve();
      });
    });
  }
  function persist() {
    if (!copying) { copying = copyOnce(); return copying; }
    if (!nextCopy) {
      nextCopy = copying.then(() => {
        nextCopy = null;
        copying = copyOnce();
        return copying;
      });
    }
    return nextCopy;
  }

  function resumeSound() {
    // Browsers start sound only after the player's first click or key.
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  for (const kind of ['pointerdown', 'keydown', 'touchstart'])
    window.addEventListener(kind, resumeSound, { capture: true });

  let readyResolve;
  const ready = new Promise((resolve) => { readyResolve = resolve; });

  // ?seed=N deals the same first game every time, as --seed does.
  const args = ['--size', width + 'x' + height];
  const seed = new URLSearchParams(location.search).get('seed');
  if (seed && /^[0-9]+$/.test(seed)) args.push('--seed', seed);
  // ?scene=NAME opens one scene straight away, as --scene does (the look-book's).
  const scene = new URLSearchParams(location.search).get('scene');
  if (scene && /^[A-Za-z]+$/.test(scene)) args.push('--scene', scene);

  window.Module = {
    canvas,
    arguments: args,
    preRun: [function () {
      ENV.EPOCHS_ASSETS = '/assets';
      ENV.EPOCHS_FONT = '/fonts/wqy-microhei.ttc';
      ENV.EPOCHS_DATA_DIR = '/data';
      ENV.EPOCHS_CACHE_DIR = '/cache';  // drawn pictures stay in memory only
      ENV.LANG = (navigator.language || 'en').replace('-', '_') + '.UTF-8';
      // A test may lay files over the assets (window.epochsOverlay, set
      // before the page loads: {"Scenes/SampleScene.json": "..."}).
      if (window.epochsOverlay) {
        for (const [name, text] of Object.entries(window.epochsOverlay)) {
          const path = '/overlay/' + name;
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          FS.writeFile(path, text);
        }
        ENV.EPOCHS_ASSETS_OVERLAY = '/overlay';
      }
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('epochs-storage');
      FS.syncfs(true, (err) => {
        if (err) console.error('[Storage] could not read the data folder:', err);
        removeRunDependency('epochs-storage');
      });
    }],
    onRuntimeInitialized() { status.remove(); readyResolve(); },
    epochsPersist: persist,
    epochsQuit() { persist(); },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => { if (status.isConnected) status.textContent = text || 'Loading Epochs…'; },
  };

  // The canvas follows the page's size (and the display's pixel ratio), a
  // moment after the last change so that a drag of the browser's edge lays
  // the game out once.
  let resizing = 0;
  window.addEventListener('resize', () => {
    clearTimeout(resizing);
    resizing = setTimeout(() => {
      if (!Module.calledRun) return;
      const r = window.devicePixelRatio || 1;
      Module.ccall('epochs_resize', null, ['number', 'number'],
                   [Math.round(window.innerWidth * r), Math.round(window.innerHeight * r)]);
    }, 150);
  });

  // Leaving the page keeps what was written.
  window.addEventListener('pagehide', () => { if (window.FS) persist(); });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && window.FS) persist();
  });

  // For the page's tests: the game's state dump, and where an object is drawn
  // in CSS pixels of the page.
  window.epochs = {
    ready,
    ratio,
    state() { return JSON.parse(Module.ccall('epochs_state', 'string', [], [])); },
    target(path) {
      const at = JSON.parse(Module.ccall('epochs_target', 'string', ['string'], [path]));
      if (!at) return null;
      const box = canvas.getBoundingClientRect();
      return [box.left + at[0] * box.width / canvas.width, box.top + at[1] * box.height / canvas.height];
    },
    persist,
  };
})();
