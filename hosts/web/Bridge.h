#pragma once

// What the page's script does for the program (page/bridge.js); every text is UTF-8.
extern "C" {
void ironvale_page_log(const char* line);
void ironvale_page_error(const char* line);  // one line of the console's errors
void ironvale_page_stopped();                // nothing runs: the reason was an error
int ironvale_page_open_url(const char* url);  // 1 when a new tab was opened
void ironvale_page_after_frame();             // the store may have committed: the page saves
void ironvale_page_store_notice(const char* text, int ongoing);
void ironvale_page_show_ad(const char* method);
void ironvale_page_first_frame();
void ironvale_audio_preload_music(const char* file);
void ironvale_audio_play_music(const char* file, int loop);
void ironvale_audio_stop_music();
void ironvale_audio_pause_music();
void ironvale_audio_resume_music();
void ironvale_audio_preload_effect(const char* file);
void ironvale_audio_play_effect(const char* file, int loop, float pitch, float pan, float gain);
void ironvale_audio_pause_effects();
void ironvale_audio_resume_effects();
}
