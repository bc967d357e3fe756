#include "ads/AdsTempScene.h"

#include <new>

#include "engine/Director.h"
#include "ui/PopupFrame.h"

AdsTempScene* AdsTempScene::create() {
    AdsTempScene* const layer = new (std::nothrow) AdsTempScene();
    return popupframe::adopt(layer, layer != nullptr && layer->init());
}

engine::Scene* AdsTempScene::createScene() { return popupframe::sceneWith(create()); }

bool AdsTempScene::init() {
    if (!engine::Layer::init()) return false;
    waitedframes = 0;
    schedule([this](float delta) { onFrame(delta); });
    return true;
}

void AdsTempScene::onFrame(float /*delta*/) {
    if (savedata.getadsSceneonoff() != 0) {
        ++waitedframes;
        if (waitedframes < kLongestWaitFrames) return;
        // The close never came. A reward still in progress ("whatads") stays, so that a late
        // report of the advertisement watched to its end is still paid.
        savedata.setadsSceneonoff(0);
    }
    sound.resumeSounds();
    savedata.addbackbuttoncnt(kBackKeyLockFrames);
    engine::Director::getInstance()->popScene();  // destroys this scene after the frame
}
