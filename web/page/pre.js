// Runs inside the game's module before it starts.
//
// Browsers keep a page's audio suspended until the player touches it. SDL2 asks this emscripten
// for a helper it does not have: resume the audio at the first tap, click or key, wherever it lands.
function autoResumeAudioContext(ctx) {
  const events = ['pointerup', 'touchend', 'mousedown', 'keydown'];
  const resume = () => {
    if (ctx && ctx.state !== 'running') ctx.resume().catch(() => {});
    if (!ctx || ctx.state === 'running') events.forEach((e) => document.removeEventListener(e, resume, true));
  };
  events.forEach((e) => document.addEventListener(e, resume, true));
}

// The game stands still while its page is hidden (another tab, the home screen, a locked phone):
// so do its music and effects, until the page shows again.
document.addEventListener('visibilitychange', () => {
  const ctx = Module['SDL2'] && Module['SDL2'].audioContext;
  if (!ctx) return;
  if (document.hidden) {
    if (ctx.state === 'running') {
      Module.salonAudioHidden = true;
      ctx.suspend().catch(() => {});
    }
  } else if (Module.salonAudioHidden) {
    Module.salonAudioHidden = false;
    ctx.resume().catch(() => {});
  }
});
