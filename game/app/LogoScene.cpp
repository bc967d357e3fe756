#include "app/LogoScene.h"

#include <new>

#include "app/IntroScene.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "text/Localized.h"
#include "ui/BlackCover.h"
#include "ui/PopupFrame.h"

namespace {

constexpr int kZLogo = 0;
constexpr int kZBlackCover = 100;
constexpr std::int32_t kPreloadFrame = 10;
constexpr std::int32_t kTitleFrame = 100;

const char* logoImage(int language) {
    // The logo's names do not follow the usual "eng"/"jap" rule: English has the plain name.
    if (language == localized::kKorean) return "intro/korLogo.png";
    if (language == localized::kJapanese) return "intro/japLogo.png";
    return "intro/Logo.png";
}

}  // namespace

// The frame's factories serve the opening scenes too: a layer handed to reference counting, and
// an empty scene holding it.
LogoScene* LogoScene::create() {
    LogoScene* const layer = new (std::nothrow) LogoScene();
    return popupframe::adopt(layer, layer != nullptr && layer->init());
}

engine::Scene* LogoScene::createScene() { return popupframe::sceneWith(create()); }

bool LogoScene::init() {
    if (!engine::Layer::init()) return false;
    engine::Sprite* const logo = engine::Sprite::create(logoImage(localized::language()));
    logo->setAnchorPoint({0.0f, 0.0f});
    logo->setPosition(0.0f, 0.0f);
    addChild(logo, kZLogo);

    blackbackground = engine::Sprite::create("ingame/blackbackground.png");
    blackbackground->setAnchorPoint({0.0f, 0.0f});
    blackbackground->setPosition(0.0f, 0.0f);
    blackbackground->setOpacity(blackcover::kOpaque);
    addChild(blackbackground, kZBlackCover);

    actions.run(blackcover::fadeIn(blackbackground));
    // The logo's pause hides the loading of every sound, so that none waits for its file later.
    actions.run(engine::sequence(engine::delay(kPreloadFrame), engine::call([this] { sound.preloadSounds(); }),
                                 engine::delay(kTitleFrame - kPreloadFrame), engine::call([] {
                                     engine::Scene* const title = IntroScene::createScene();
                                     if (title != nullptr) engine::Director::getInstance()->replaceScene(title);
                                 })));

    schedule([this](float delta) { tick(delta); });
    return true;
}

// The director frees a replaced scene after the frame, so the title may replace this one from here.
void LogoScene::tick(float /*delta*/) { actions.step(); }
