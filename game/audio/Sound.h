#pragma once

#include "engine/Layer.h"
#include "state/SaveData.h"

// The one place the game touches audio: the looping forge music and the effects, each gated by
// the player's settings, which are read from the store at every call. Keeps no state of its own,
// so every Sound object is interchangeable; one may pause what another started.
class Sound : public engine::Layer {
public:
    Sound() = default;
    ~Sound() override = default;

    void preloadSounds();  // the music and every effect but the stamina switch's
    void startMusic();     // the forge music, looped, when the music setting is on
    void stopMusic();
    void pauseSounds();    // the music and the effects playing, when the music setting is on
    void resumeSounds();

    // Each effect is named after its file: `pungsound` plays "sound/pung.mp3".
    void xbuttonsound();
    void coinsound();
    void bookbuttonsound();
    void bookexitsound();
    void buttonupsound();
    void buysound();
    void buyerrorsound();
    void scenesound();
    void titlesound();
    void warningsound();
    void clicksound();
    void evolutionsound();
    void makebuttonsound();
    void makestartsound();
    void typingsound();
    void newweapontitlesound();
    void giftsound();
    void pungsound();
    void bonuscharsound();
    void hammersound();
    void startbuttonsound();
    void bonuspungsound();
    void bonustimesound();
    void hpfullsound();
    void hpfullonbuttonsound();

private:
    bool musicOn() const;
    bool effectsOn() const;
    void effect(const char* file) const;  // gated by the effects setting
    static void play(const char* file);  // ungated

    SaveData savedata_;
};
