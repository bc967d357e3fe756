#include "engine/Director.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "engine/GLView.h"
#include "engine/Misuse.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace engine {

namespace {

// Guards Director::queued_: hosts queue input from their own threads.
std::mutex& inputMutex() {
    static std::mutex mutex;
    return mutex;
}

// Whether anything may be queued: most frames have no input, and they skip the lock.
std::atomic<bool> inputQueued{false};

// Held by the thread running a frame, so that a commit asked from elsewhere never lands among
// half of a frame's writes (see Director::commitBetweenFrames).
std::mutex frameMutex;
std::atomic<std::thread::id> frameThread{};
// A commit was asked while a frame ran: that frame commits again before it ends.
std::atomic<bool> commitWanted{false};
// Whether frames take frameMutex: only a game that commits every frame is committed between them.
std::atomic<bool> commitsEveryFrame{true};

// Most frames had no commit asked: a plain load, and no write, tells them so.
void commitIfWanted() {
    if (commitWanted.load() && commitWanted.exchange(false)) UserDefault::getInstance()->commit();
}

// The frame's thread, named while it runs its frame, even should a per-frame function throw.
// Relaxed: another thread compares it with its own id, which it can never equal.
struct FrameThread {
    FrameThread() { frameThread.store(std::this_thread::get_id(), std::memory_order_relaxed); }
    ~FrameThread() { frameThread.store(std::thread::id{}, std::memory_order_relaxed); }
    FrameThread(const FrameThread&) = delete;
    FrameThread& operator=(const FrameThread&) = delete;
};

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive main() still reach it from their destructors.
    static Director* const director = new Director();
    return director;
}

void Director::reset() {
    Director& d = *getInstance();
    if (Scene* top = d.getRunningScene(); top && top->isRunning()) top->onExit();
    std::vector<Scene*> scenes;
    scenes.swap(d.stack_);
    std::vector<Scene*> retired;
    retired.swap(d.retired_);
    for (Scene* scene : scenes) scene->cleanup();
    for (Scene* scene : scenes) scene->release();
    for (Scene* scene : retired) scene->release();
    AutoreleasePool::drain();
    if (d.runningScheduled_) {
        for (Scheduled& s : d.scheduled_) s.node = nullptr;  // the running function survives
        d.unscheduledMeanwhile_ = true;
    } else {
        d.scheduled_.clear();
    }
    d.dispatcher_.clear();
    if (d.view_) {
        d.view_->release();
        d.view_ = nullptr;
    }
    {
        const std::lock_guard lock(inputMutex());
        d.queued_.clear();
        inputQueued.store(false, std::memory_order_relaxed);
    }
    d.frames_ = 0;
    d.ended_ = false;
    d.animating_ = true;
}

// --- view ---

void Director::setDisplayStats(bool on) {
    if (on) reportMisuse("frame-rate statistics asked for; the engine draws none");
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    ++rendererGeneration_;
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Director::getWinSize() const {
    if (!view_) return {};
    return view_->hasDesignResolution() ? view_->getDesignResolutionSize() : view_->getFrameSize();
}

// --- scenes ---

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back(); }

void Director::setTop(Scene* scene, bool enter) {
    scene->retain();
    stack_.push_back(scene);
    if (enter && !scene->isRunning()) scene->onEnter();
}

void Director::retire(Scene* scene) {
    // Still referenced by the stack's retain, now the retired list's; freed after the frame,
    // so a scene may replace or pop itself from its own per-frame function or handler.
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    retired_.push_back(scene);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    setTop(scene, true);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    if (std::find(stack_.begin(), stack_.end(), scene) != stack_.end()) {
        reportMisuse("a scene put on the stack twice");
        return;
    }
    Scene* old = stack_.back();
    stack_.pop_back();
    retire(old);
    setTop(scene, true);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    if (std::find(stack_.begin(), stack_.end(), scene) != stack_.end()) {
        reportMisuse("a scene put on the stack twice");
        return;
    }
    if (Scene* below = stack_.back(); below->isRunning()) below->onExit();
    setTop(scene, true);
}

void Director::popScene() {
    if (stack_.empty()) return;
    if (stack_.size() == 1) {
        end();  // popping the last scene ends the game
        return;
    }
    Scene* top = stack_.back();
    stack_.pop_back();
    retire(top);
    if (Scene* below = stack_.back(); !below->isRunning()) below->onEnter();
}

void Director::end() {
    if (Scene* top = getRunningScene(); top && top->isRunning()) top->onExit();
    std::vector<Scene*> scenes;
    scenes.swap(stack_);
    for (Scene* scene : scenes) retire(scene);
    ended_ = true;
    UserDefault::getInstance()->commit();  // the game ends here: nothing it wrote is left behind
    if (trace_) trace_("end");
}

// --- frame loop ---

void Director::stopAnimation() {
    animating_ = false;
    if (trace_) trace_("stopAnimation");
}

void Director::startAnimation() {
    animating_ = true;
    if (trace_) trace_("startAnimation");
}

void Director::setFramesPerCommit(std::uint32_t frames) {
    framesPerCommit_ = frames > 0 ? frames : 1;
    commitsEveryFrame = framesPerCommit_ == 1;
}

void Director::commitBetweenFrames() {
    commitWanted = true;
    if (!commitsEveryFrame.load()) return;  // the frame's end commits
    // Inside a frame on this very thread the frame's end commits; a frame on another thread
    // commits before its lock is free again (or, asked just after, the check below commits).
    if (frameThread.load(std::memory_order_relaxed) == std::this_thread::get_id() || !frameMutex.try_lock()) return;
    commitIfWanted();
    frameMutex.unlock();
}

void Director::mainLoop() {
    if (!commitsEveryFrame.load(std::memory_order_relaxed)) {
        runFrame();
        commitIfWanted();
        return;
    }
    {
        const std::lock_guard<std::mutex> frame(frameMutex);
        const FrameThread named;
        runFrame();
        commitIfWanted();
    }
    // Asked after the check above, while the lock was still held: committed here, not a frame later.
    if (commitWanted.load() && frameMutex.try_lock()) {
        commitIfWanted();
        frameMutex.unlock();
    }
}

void Director::runFrame() {
    deliverQueuedInput();

    if (animating_) runScheduled();

    if (++framesSinceCommit_ >= framesPerCommit_) {
        UserDefault::getInstance()->commit();
        framesSinceCommit_ = 0;
    }

    if (animating_ && renderer_ && renderer_->drawsFrames()) drawScene();

    std::vector<Scene*> retired;
    retired.swap(retired_);
    for (Scene* scene : retired) scene->release();
    AutoreleasePool::drain();
    ++frames_;
}

void Director::drawScene() {
    renderer_->beginFrame(getWinSize());
    if (const Scene* scene = getRunningScene()) scene->visit(*renderer_, AffineTransform{});
    renderer_->endFrame();
}

// --- input ---

namespace {

struct DesignTouch {
    Vec2 location;
    Vec2 pixels;
};

DesignTouch toDesign(const GLView* view, double px, double py) {
    const Vec2 pixels{static_cast<float>(px), static_cast<float>(py)};
    if (!view) return {pixels, pixels};
    return {view->pixelsToDesign(px, py), pixels};
}

}  // namespace

void Director::handleTouchBegan(int id, double px, double py) {
    const DesignTouch t = toDesign(view_, px, py);
    dispatcher_.dispatchTouchBegan(id, t.location, t.pixels);
}

void Director::handleTouchMoved(int id, double px, double py) {
    const DesignTouch t = toDesign(view_, px, py);
    dispatcher_.dispatchTouchMoved(id, t.location, t.pixels);
}

void Director::handleTouchEnded(int id, double px, double py) {
    const DesignTouch t = toDesign(view_, px, py);
    dispatcher_.dispatchTouchEnded(id, t.location, t.pixels);
}

void Director::handleTouchCancelled(int id, double px, double py) {
    const DesignTouch t = toDesign(view_, px, py);
    dispatcher_.dispatchTouchCancelled(id, t.location, t.pixels);
}

void Director::handleKeyPressed(int keyCode) { dispatcher_.dispatchKeyPressed(keyCode); }

void Director::handleKeyReleased(int keyCode) { dispatcher_.dispatchKeyReleased(keyCode); }

void Director::queueInput(InputKind kind, int idOrKeyCode, double px, double py) {
    const std::lock_guard lock(inputMutex());
    queued_.push_back({kind, idOrKeyCode, px, py});
    inputQueued.store(true, std::memory_order_release);
}

void Director::deliverQueuedInput() {
    // Input queued after this look arrives with the next frame, as it would after the swap below.
    if (!inputQueued.load(std::memory_order_acquire)) return;
    std::vector<QueuedInput> input;
    {
        const std::lock_guard lock(inputMutex());
        input.swap(queued_);
        inputQueued.store(false, std::memory_order_relaxed);
    }
    for (const QueuedInput& in : input) {
        switch (in.kind) {
            case InputKind::TouchBegan: handleTouchBegan(in.id, in.px, in.py); break;
            case InputKind::TouchMoved: handleTouchMoved(in.id, in.px, in.py); break;
            case InputKind::TouchEnded: handleTouchEnded(in.id, in.px, in.py); break;
            case InputKind::TouchCancelled: handleTouchCancelled(in.id, in.px, in.py); break;
            case InputKind::KeyPressed: handleKeyPressed(in.id); break;
            case InputKind::KeyReleased: handleKeyReleased(in.id); break;
        }
    }
}

// --- per-frame functions ---

void Director::runScheduled() {
    // Functions registered during this step wait for the next frame; the ones removed meanwhile
    // (unscheduled, or their node removed or destroyed) are skipped. Nothing is erased while the
    // functions run, so the one running survives even when it unschedules or replaces itself:
    // a removed entry only loses its node until the step ends.
    const std::uint64_t lastOrder = scheduleOrder_;
    const auto delta = static_cast<float>(animationInterval_);
    runningScheduled_ = true;
    for (std::size_t i = 0; i < scheduled_.size() && scheduled_[i].order <= lastOrder; ++i) {
        const Scheduled& entry = scheduled_[i];
        if (entry.node == nullptr || !entry.node->isRunning()) continue;
        const RefPtr<Node> keep(entry.node);  // it may remove itself from the tree
        entry.perFrame(delta);
    }
    runningScheduled_ = false;
    if (unscheduledMeanwhile_) dropUnscheduled();
}

void Director::dropUnscheduled() {
    std::erase_if(scheduled_, [](const Scheduled& s) { return s.node == nullptr; });
    unscheduledMeanwhile_ = false;
}

void Director::scheduleNode(Node* node, std::function<void(float)> perFrame) {
    if (!node) return;
    unscheduleNode(node);
    if (!perFrame) return;
    scheduled_.push_back({node, std::move(perFrame), ++scheduleOrder_});  // stays sorted by order
}

void Director::unscheduleNode(const Node* node) {
    if (node == nullptr) return;
    bool found = false;
    for (Scheduled& s : scheduled_) {
        if (s.node != node) continue;
        s.node = nullptr;
        found = true;
    }
    if (!found) return;
    if (runningScheduled_) {
        unscheduledMeanwhile_ = true;
    } else {
        dropUnscheduled();
    }
}

bool Director::isNodeScheduled(const Node* node) const {
    return node != nullptr &&
           std::any_of(scheduled_.begin(), scheduled_.end(), [node](const Scheduled& s) { return s.node == node; });
}

}  // namespace engine
