#pragma once

#include "Canvas.h"

// How each of the 33 weapons looks: its shape family, the form of its blade and guard, and its
// two colours. Neighbouring levels differ in shape or in colour, most in both, so that a full
// board reads at a glance; the colours climb from rust and iron through steel, silver and gold
// to the jewel and sky colours of the last levels.
namespace art {

enum class Shape { Dagger, Sword, Axe, Rapier, Spear, WarHammer, Halberd, Twin, Mace, Wing, Glaive, Crossbow, Lance };
enum class Blade { Straight, Broad, Long, Curved, Flame, Crystal, Serrated, Leaf };
enum class Guard { Bar, Cross, Wings, Crescent, Crown, Disc };

struct WeaponLook {
    Shape shape;
    Blade blade;
    Guard guard;
    Color metal;   // the blade or head
    Color accent;  // guard, gem, pommel, bindings
};

inline const WeaponLook& weaponLook(int level) {
    static const WeaponLook looks[33] = {
        {Shape::Dagger, Blade::Leaf, Guard::Bar, Color::rgb(132, 78, 54), Color::rgb(96, 66, 44)},               // 1 rusty dagger
        {Shape::Dagger, Blade::Straight, Guard::Cross, Color::rgb(236, 172, 70), Color::rgb(150, 76, 30)},       // 2 bronze dagger
        {Shape::Sword, Blade::Broad, Guard::Bar, Color::rgb(178, 184, 194), Color::rgb(170, 40, 40)},            // 3 short sword
        {Shape::Axe, Blade::Straight, Guard::Bar, Color::rgb(146, 146, 156), Color::rgb(126, 84, 44)},           // 4 hand axe
        {Shape::Axe, Blade::Straight, Guard::Bar, Color::rgb(104, 116, 140), Color::rgb(60, 96, 176)},           // 5 battle axe
        {Shape::Sword, Blade::Straight, Guard::Cross, Color::rgb(118, 122, 132), Color::rgb(214, 168, 40)},      // 6 iron sword
        {Shape::Sword, Blade::Long, Guard::Bar, Color::rgb(206, 216, 230), Color::rgb(40, 130, 70)},             // 7 long sword
        {Shape::Sword, Blade::Curved, Guard::Disc, Color::rgb(150, 186, 216), Color::rgb(40, 60, 150)},          // 8 steel blade
        {Shape::Rapier, Blade::Long, Guard::Disc, Color::rgb(236, 236, 246), Color::rgb(210, 60, 150)},          // 9 rapier
        {Shape::Spear, Blade::Leaf, Guard::Bar, Color::rgb(196, 196, 206), Color::rgb(226, 126, 36)},            // 10 long spear
        {Shape::Sword, Blade::Broad, Guard::Cross, Color::rgb(214, 220, 236), Color::rgb(40, 84, 200)},          // 11 knight sword
        {Shape::WarHammer, Blade::Straight, Guard::Bar, Color::rgb(92, 96, 108), Color::rgb(196, 40, 40)},       // 12 war hammer
        {Shape::Sword, Blade::Long, Guard::Crescent, Color::rgb(238, 244, 255), Color::rgb(110, 196, 255)},      // 13 silver sword
        {Shape::Sword, Blade::Flame, Guard::Cross, Color::rgb(255, 116, 30), Color::rgb(255, 222, 60)},          // 14 flame sword
        {Shape::Axe, Blade::Serrated, Guard::Bar, Color::rgb(168, 56, 48), Color::rgb(64, 40, 30)},              // 15 great axe
        {Shape::Halberd, Blade::Straight, Guard::Bar, Color::rgb(118, 170, 118), Color::rgb(230, 204, 70)},      // 16 halberd
        {Shape::Twin, Blade::Straight, Guard::Bar, Color::rgb(80, 206, 206), Color::rgb(236, 90, 40)},           // 17 twin blades
        {Shape::Axe, Blade::Serrated, Guard::Bar, Color::rgb(56, 176, 70), Color::rgb(246, 204, 40)},            // 18 dragon axe
        {Shape::Sword, Blade::Crystal, Guard::Crescent, Color::rgb(150, 222, 255), Color::rgb(236, 248, 255)},   // 19 frost sword
        {Shape::Spear, Blade::Flame, Guard::Cross, Color::rgb(252, 232, 60), Color::rgb(96, 64, 210)},           // 20 thunder spear
        {Shape::Sword, Blade::Broad, Guard::Crown, Color::rgb(250, 198, 36), Color::rgb(206, 30, 50)},           // 21 golden sword
        {Shape::Sword, Blade::Long, Guard::Wings, Color::rgb(255, 250, 224), Color::rgb(255, 206, 70)},          // 22 holy blade
        {Shape::Sword, Blade::Serrated, Guard::Cross, Color::rgb(84, 58, 128), Color::rgb(176, 70, 240)},        // 23 shadow sword
        {Shape::Mace, Blade::Straight, Guard::Bar, Color::rgb(140, 116, 92), Color::rgb(236, 120, 36)},          // 24 giant mace
        {Shape::Sword, Blade::Crystal, Guard::Disc, Color::rgb(224, 30, 64), Color::rgb(252, 204, 80)},          // 25 ruby sword
        {Shape::Wing, Blade::Flame, Guard::Wings, Color::rgb(255, 96, 30), Color::rgb(255, 206, 40)},            // 26 phoenix wing
        {Shape::Glaive, Blade::Curved, Guard::Bar, Color::rgb(76, 120, 210), Color::rgb(220, 240, 255)},         // 27 storm glaive
        {Shape::Sword, Blade::Leaf, Guard::Crown, Color::rgb(46, 56, 136), Color::rgb(255, 230, 90)},            // 28 star sword
        {Shape::Sword, Blade::Curved, Guard::Crescent, Color::rgb(200, 222, 255), Color::rgb(246, 240, 190)},    // 29 moonlight blade
        {Shape::Crossbow, Blade::Straight, Guard::Bar, Color::rgb(90, 200, 255), Color::rgb(255, 255, 255)},     // 30 sky crossbow
        {Shape::Lance, Blade::Straight, Guard::Bar, Color::rgb(255, 150, 60), Color::rgb(120, 200, 255)},        // 31 comet lance
        {Shape::Sword, Blade::Broad, Guard::Crown, Color::rgb(136, 64, 206), Color::rgb(248, 196, 40)},         // 32 king's sword
        {Shape::Sword, Blade::Crystal, Guard::Wings, Color::rgb(90, 236, 216), Color::rgb(255, 80, 200)},        // 33 the legend
    };
    return looks[(level < 1 ? 1 : level > 33 ? 33 : level) - 1];
}

}  // namespace art
