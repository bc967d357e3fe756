#include "app/StoryScene.h"

#include <new>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "forge/GameScene.h"
#include "text/Localized.h"
#include "ui/PopupFrame.h"

namespace {

// One picture per line, shown by cropping it to its left part as the line is typed.
struct StoryLine {
    const char* picture;  // the Korean name; the others follow the language rule
    engine::Vec2 lowerLeft;
    float height;
    std::int32_t width;     // when the line is complete
    std::int32_t lastStep;  // what the last typing frame adds instead of a whole step
};

constexpr std::array<StoryLine, StoryScene::kLines> kStoryLines{{
    {"intro/storychar1.png", {90.0f, 685.0f}, 67.0f, 461, 1},
    {"intro/storychar2.png", {31.0f, 486.0f}, 64.0f, 578, 3},
    {"intro/storychar3.png", {114.0f, 286.0f}, 64.0f, 412, 2},
}};

constexpr std::int32_t kTypingStep = 5;
constexpr std::int32_t kTypingSoundFrames = 7;
// The pause counter runs on from line to line: line 2 starts at 45, line 3 at 90, the forge at 300.
constexpr std::int32_t kSecondLineWait = 45;
constexpr std::int32_t kThirdLineWait = 90;
constexpr std::int32_t kForgeWait = 300;

}  // namespace

// The frame's factories serve the opening scenes too: a layer handed to reference counting, and
// an empty scene holding it.
StoryScene* StoryScene::create() {
    StoryScene* const layer = new (std::nothrow) StoryScene();
    return popupframe::adopt(layer, layer != nullptr && layer->init());
}

engine::Scene* StoryScene::createScene() { return popupframe::sceneWith(create()); }

bool StoryScene::init() {
    if (!engine::Layer::init()) return false;
    storystep = 0;
    waitcnt = 0;
    typingcnt = 0;
    for (int line = 0; line < kLines; ++line) {
        storywidth[line] = 0;
        storyimage[line] = engine::Sprite::create();
        addChild(storyimage[line], 1);
    }
    for (int line = 0; line < kLines; ++line) storyimage[line]->setPosition(kStoryLines[line].lowerLeft);

    backimage = engine::Sprite::create("ingame/blackbackground.png");
    backimage->setAnchorPoint({0.0f, 0.0f});
    backimage->setPosition(0.0f, 0.0f);
    addChild(backimage, 0);

    schedule([this](float delta) { tick(delta); });
    return true;
}

void StoryScene::typeLine(int line) {
    ++typingcnt;
    if (typingcnt == kTypingSoundFrames) {
        typingcnt = 0;
        sound.typingsound();
    }
    storywidth[line] += kTypingStep;
    const StoryLine& text = kStoryLines[line];
    if (storywidth[line] == text.width - text.lastStep) {
        typingcnt = 0;  // the next line counts its sounds afresh
        storywidth[line] += text.lastStep;
    }
}

bool StoryScene::lineComplete(int line) const { return storywidth[line] >= kStoryLines[line].width; }

void StoryScene::tick(float /*delta*/) {
    if (!lineComplete(0)) typeLine(0);
    if (lineComplete(0) && storystep == 0) {
        ++waitcnt;
        if (waitcnt == kSecondLineWait) storystep = 1;
    }
    if (!lineComplete(1) && storystep == 1) typeLine(1);
    if (lineComplete(1) && storystep == 1) {
        ++waitcnt;
        if (waitcnt == kThirdLineWait) storystep = 2;
    }
    if (!lineComplete(2) && storystep == 2) typeLine(2);
    if (lineComplete(2) && storystep == 2) ++waitcnt;

    // The device language is asked at every frame.
    for (int line = 0; line < kLines; ++line) {
        const StoryLine& text = kStoryLines[line];
        storyimage[line]->setImage(localized::image(text.picture),
                                   {0.0f, 0.0f, static_cast<float>(storywidth[line]), text.height});
        storyimage[line]->setAnchorPoint({0.0f, 0.0f});
    }

    if (waitcnt == kForgeWait) {
        if (engine::Scene* const forge = GameScene::createScene()) engine::Director::getInstance()->replaceScene(forge);
    }
}
