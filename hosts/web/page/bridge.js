// What the program asks of the page: each call hands its texts over to window.ironvale, the page's
// own script (shell.js, audio.js, vault.js, overlay.js), so that this file stays a list.
mergeInto(LibraryManager.library, {
  ironvale_page_log: function (line) { window.ironvale.log(UTF8ToString(line)); },
  ironvale_page_error: function (line) { console.error(UTF8ToString(line)); },
  ironvale_page_stopped: function () { window.ironvale.stopped = true; },
  ironvale_page_open_url: function (url) { return window.ironvale.openUrl(UTF8ToString(url)) ? 1 : 0; },
  ironvale_page_after_frame: function () { window.ironvale.afterFrame(); },
  ironvale_page_store_notice: function (text, ongoing) { window.ironvale.storeNotice(UTF8ToString(text), ongoing !== 0); },
  ironvale_page_show_ad: function (method) { window.ironvale.showAd(UTF8ToString(method)); },
  ironvale_page_first_frame: function () { window.ironvale.firstFrame(); },
  ironvale_audio_preload_music: function (file) { window.ironvale.audio.preload(UTF8ToString(file)); },
  ironvale_audio_play_music: function (file, loop) { window.ironvale.audio.playMusic(UTF8ToString(file), loop !== 0); },
  ironvale_audio_stop_music: function () { window.ironvale.audio.stopMusic(); },
  ironvale_audio_pause_music: function () { window.ironvale.audio.pauseMusic(); },
  ironvale_audio_resume_music: function () { window.ironvale.audio.resumeMusic(); },
  ironvale_audio_preload_effect: function (file) { window.ironvale.audio.preload(UTF8ToString(file)); },
  ironvale_audio_play_effect: function (file, loop, pitch, pan, gain) {
    window.ironvale.audio.playEffect(UTF8ToString(file), loop !== 0, pitch, pan, gain);
  },
  ironvale_audio_pause_effects: function () { window.ironvale.audio.pauseEffects(); },
  ironvale_audio_resume_effects: function () { window.ironvale.audio.resumeEffects(); },
});
