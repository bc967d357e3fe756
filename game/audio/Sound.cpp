/*
 * Turns each sound request into a call on the shared audio engine, after asking the saved settings
 * whether it may be heard. The ordinary effects pass through effect(), which checks the effects
 * setting and then calls play(); the two stamina sounds call play() directly and so escape that
 * setting. Starting, pausing and resuming ask the music setting instead, while stopping and
 * preloading ask nothing. A changed setting counts from the next request on, but does not by
 * itself stop what is already sounding.
 */
#include "audio/Sound.h"

#include "engine/AudioEngine.h"

namespace {

// Shared by preloading and playing, so the track loaded ahead is the one that starts.
constexpr const char* kMusic = "sound/gamebackground.mp3";

// Every effect but "sound/hpfullonbutton.mp3", which loads when it first plays.
constexpr const char* kPreloadedEffects[] = {
    "sound/xbutton.mp3",     "sound/coin.mp3",      "sound/bookbutton.mp3",
    "sound/bookexit.mp3",    "sound/buttonup.mp3",  "sound/buy.mp3",
    "sound/buyerror.mp3",    "sound/scene.mp3",     "sound/title.mp3",
    "sound/warning.mp3",     "sound/click.mp3",     "sound/evolution.mp3",
    "sound/makebutton.mp3",  "sound/makestartbutton.mp3", "sound/typing.mp3",
    "sound/newweapontitle.mp3", "sound/gift.mp3",   "sound/bonuschar.mp3",
    "sound/pung.mp3",        "sound/hammer.mp3",    "sound/startbutton.mp3",
    "sound/bonuspung.mp3",   "sound/bonustime.mp3", "sound/hpfull.mp3",
};

engine::AudioEngine& audio() { return *engine::AudioEngine::getInstance(); }

}  // namespace

// Music and effects are on only when their key reads exactly 1.
bool Sound::musicOn() const { return savedata_.getbackgroundsoundonoff() == 1; }
bool Sound::effectsOn() const { return savedata_.geteffectsoundonoff() == 1; }

void Sound::play(const char* file) { audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

void Sound::effect(const char* file) const {
    if (effectsOn()) play(file);
}

// Loads whatever the settings say, so an effect switched on later in the game is already in
// memory.
void Sound::preloadSounds() {
    audio().preloadBackgroundMusic(kMusic);
    for (const char* file : kPreloadedEffects) audio().preloadEffect(file);
}

void Sound::startMusic() {
    if (musicOn()) audio().playBackgroundMusic(kMusic, true);
}

// Not gated: the music has to stop even when its setting was turned off before this call.
void Sound::stopMusic() { audio().stopBackgroundMusic(); }

void Sound::pauseSounds() {
    // The music setting alone decides here, for the effects too; the effects setting is not asked.
    if (!musicOn()) return;
    audio().pauseBackgroundMusic();
    audio().pauseAllEffects();
}

void Sound::resumeSounds() {
    if (!musicOn()) return;
    audio().resumeBackgroundMusic();
    audio().resumeAllEffects();
}

void Sound::xbuttonsound() { effect("sound/xbutton.mp3"); }
void Sound::coinsound() { effect("sound/coin.mp3"); }
void Sound::bookbuttonsound() { effect("sound/bookbutton.mp3"); }
void Sound::bookexitsound() { effect("sound/bookexit.mp3"); }
void Sound::buttonupsound() { effect("sound/buttonup.mp3"); }
void Sound::buysound() { effect("sound/buy.mp3"); }
void Sound::buyerrorsound() { effect("sound/buyerror.mp3"); }
void Sound::scenesound() { effect("sound/scene.mp3"); }
void Sound::titlesound() { effect("sound/title.mp3"); }
void Sound::warningsound() { effect("sound/warning.mp3"); }
void Sound::clicksound() { effect("sound/click.mp3"); }
void Sound::evolutionsound() { effect("sound/evolution.mp3"); }
void Sound::makebuttonsound() { effect("sound/makebutton.mp3"); }
// The file is makestartbutton.mp3: the method's name leaves out the "button".
void Sound::makestartsound() { effect("sound/makestartbutton.mp3"); }
void Sound::typingsound() { effect("sound/typing.mp3"); }
void Sound::newweapontitlesound() { effect("sound/newweapontitle.mp3"); }
void Sound::giftsound() { effect("sound/gift.mp3"); }
void Sound::pungsound() { effect("sound/pung.mp3"); }
void Sound::bonuscharsound() { effect("sound/bonuschar.mp3"); }
void Sound::hammersound() { effect("sound/hammer.mp3"); }
void Sound::startbuttonsound() { effect("sound/startbutton.mp3"); }
void Sound::bonuspungsound() { effect("sound/bonuspung.mp3"); }
void Sound::bonustimesound() { effect("sound/bonustime.mp3"); }

// The stamina-full sound has a setting of its own: on whenever "fullhponoff" is not 0.
void Sound::hpfullsound() {
    // Calls play() rather than effect(), so it is heard even with the effects setting at 0. A
    // stored 2 counts as on here, while musicOn() and effectsOn() would take it as off.
    if (savedata_.getfullhponoff() != 0) play("sound/hpfull.mp3");
}

// Plays whatever the settings say: it confirms that the stamina-full sound was switched on.
void Sound::hpfullonbuttonsound() { play("sound/hpfullonbutton.mp3"); }
