#include "app/GameApplication.h"

#include "ads/AdsTempScene.h"
#include "app/LogoScene.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "forge/GameScene.h"
#include "state/SaveData.h"

namespace {

constexpr const char* kViewName = "ironvale";
constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeightWide = 1157.0f;  // screens shorter than 1.7 times their width
constexpr float kDesignHeightTall = 1136.0f;
constexpr double kTallRatio = 1.7;

}  // namespace

void GameApplication::initGLContextAttrs() {
    // Red, green, blue, alpha and depth left to the platform; an 8-bit stencil.
    engine::GLView::setGLContextAttrs({0, 0, 0, 0, 0, 8});
}

bool GameApplication::applicationDidFinishLaunching() {
    // Only the title and the forge count a back-key lock down, and only from above zero: a lock the
    // game never sets would keep the key dead.
    SaveData().settleBackKeyLock(AdsTempScene::kBackKeyLockFrames);

    engine::Director* const director = engine::Director::getInstance();
    if (director->getOpenGLView() == nullptr) {
        director->setOpenGLView(engine::GLView::create(kViewName));
    }

    const engine::Size frame = director->getWinSize();
    const float ratio = frame.height / frame.width;
    engine::log("screen sisisisize %f", static_cast<double>(ratio));

    // Exact fit stretches the design area over the whole screen; the design height follows the
    // screen's shape so that the stretch stays small.
    engine::GLView* const view = director->getOpenGLView();
    if (static_cast<double>(ratio) < kTallRatio) {
        view->setDesignResolutionSize(kDesignWidth, kDesignHeightWide, engine::ResolutionPolicy::ExactFit);
    } else {
        view->setDesignResolutionSize(kDesignWidth, kDesignHeightTall, engine::ResolutionPolicy::ExactFit);
    }
    // The game follows one finger: a second finger while one is down (on the board, a button or
    // the book) does nothing, as a drag, a press and a scroll each belong to one finger.
    director->getEventDispatcher()->setMultipleTouches(false);
    director->setAnimationInterval(1.0 / 60.0);

    // The logo leads on to the title, the story and the forge; scripted runs may start at the forge.
    engine::Scene* const scene = first_ == FirstScene::Forge ? GameScene::createScene() : LogoScene::createScene();
    if (scene == nullptr) return false;
    director->runWithScene(scene);
    return true;
}

void GameApplication::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void GameApplication::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
