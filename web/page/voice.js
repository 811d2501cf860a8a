// The browser's speech and the device's choices for the game (an emscripten --js-library):
// speechSynthesis says the lines with a voice of the game's language where the browser has one;
// localStorage keeps a grown-up's choices. A browser without either plays on silently.
'use strict';
mergeInto(LibraryManager.library, {
  // The browser's voice for a language ("pt" finds "pt-BR"), preferring one on the device. The
  // list may still be empty (some browsers fill it later): the language alone then picks one.
  $salonVoiceFor: function(lang) {
    const synth = window.speechSynthesis;
    if (!synth || typeof synth.getVoices !== 'function') return null;
    const all = synth.getVoices() || [];
    const fits = all.filter((v) => v.lang && v.lang.toLowerCase().split(/[-_]/)[0] === lang);
    return fits.find((v) => v.localService) || fits[0] || null;
  },

  salon_speech_say__deps: ['$salonVoiceFor'],
  salon_speech_say: function(text, lang) {
    const synth = window.speechSynthesis;
    if (!synth || typeof window.SpeechSynthesisUtterance !== 'function') return;
    try {
      const line = new SpeechSynthesisUtterance(UTF8ToString(text));
      line.lang = UTF8ToString(lang);
      const voice = salonVoiceFor(line.lang);
      if (voice) line.voice = voice;
      synth.cancel();  // the line being said gives way
      synth.speak(line);
    } catch (e) { /* no voice here: the game plays on */ }
  },

  salon_speech_stop: function() {
    try { if (window.speechSynthesis) window.speechSynthesis.cancel(); } catch (e) { /* nothing to stop */ }
  },

  salon_speech_speaking: function() {
    try { return window.speechSynthesis && window.speechSynthesis.speaking ? 1 : 0; } catch (e) { return 0; }
  },

  // The language the page loaded the words of (it chose it from ?lang, the kept pick and the
  // browser's languages).
  salon_device_language: function() {
    return allocateUTF8(String(Module.salonLanguage || 'en'));
  },

  salon_device_kept: function(name) {
    try {
      const v = window.localStorage.getItem('quillaby-salon.' + UTF8ToString(name));
      return v === null ? 0 : allocateUTF8(v);
    } catch (e) { return 0; }
  },

  salon_device_keep: function(name, value) {
    try { window.localStorage.setItem('quillaby-salon.' + UTF8ToString(name), UTF8ToString(value)); } catch (e) { /* private mode: for this visit only */ }
  },

  // The page starts again, loading the words of the language just kept.
  salon_device_restart: function() {
    setTimeout(() => location.reload(), 0);
  },
});
