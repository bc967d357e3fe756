#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"

namespace engine {

class GLView;
class Renderer;
class Scene;
class Node;

// The scene stack, the rendering view, the frame loop.
//
// One frame (mainLoop): deliver queued input, run the per-frame function of every scheduled node
// of the running scene (in the order the functions were registered), commit the store (see
// setFramesPerCommit), draw, drain the autorelease pool. While the frame loop is stopped (stopAnimation) a frame runs no
// per-frame function and draws nothing, but still commits the store.
//
// Scene changes take effect at once: the new top scene is running (ticks and input), the scenes
// under a pushed scene are suspended. A scene removed from the stack is destroyed after the
// current frame, so a scene may replace or pop itself from its own per-frame function.
class Director {
public:
    static Director* getInstance();
    // Tear everything down: scenes, view, listeners, schedules, frame count (tests, restart).
    static void reset();

    // --- view and display ---
    GLView* getOpenGLView() const { return view_; }
    void setOpenGLView(GLView* view);  // retained
    Size getWinSize() const;           // the design size once set, else the frame size
    // The engine draws no frame-rate statistics: the game turns them off, and asking for them
    // on is a misuse.
    void setDisplayStats(bool on);
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // Not owned; may be null. Frames are drawn only for a renderer that shows them.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }
    // Changes whenever the renderer does: what a node learnt from one renderer (a picture's
    // size) holds while this stays the same.
    std::uint64_t getRendererGeneration() const { return rendererGeneration_; }
    // Pictures that were missing may be there now (a page streams them in after its first
    // frame): every node asks the renderer again what it learnt from it.
    void picturesArrived() { ++rendererGeneration_; }

    // --- scenes ---
    void runWithScene(Scene* scene);  // the first scene
    void replaceScene(Scene* scene);  // the top scene is replaced (and destroyed)
    void pushScene(Scene* scene);     // suspends the current top
    void popScene();                  // destroys the top; the one under it runs again
    void end();                       // the game asks to end: the stack is emptied
    bool isEnded() const { return ended_; }
    Scene* getRunningScene() const;
    const std::vector<Scene*>& getSceneStack() const { return stack_; }

    // --- frame loop ---
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void mainLoop();
    std::uint64_t getTotalFrames() const { return frames_; }
    // How many frames pass from one commit of the store to the next: 1, every frame, for a game a
    // player runs, since its process may be killed between any two frames. A simulation that plays
    // hours in seconds may commit less often: the game reads its values from the store in memory,
    // so it plays the same, and what ends or leaves the game (background, end, closing the store)
    // commits at once whatever the count. 0 is taken as 1.
    // Set before the frames begin.
    void setFramesPerCommit(std::uint32_t frames);
    // Commits the store now, from any thread, for what must not wait for the next frame (a reward
    // paid while an advertisement covers the game and no frame may come before the process is
    // killed). Never blocks and never commits half of a frame's writes: asked while a frame runs,
    // the commit comes at that frame's end. A game that commits less often than every frame (a
    // simulation) has it at the end of the frame running or the next, and its frames pay no lock.
    void commitBetweenFrames();

    // --- input from hosts, in window pixels (origin top left); delivered at once ---
    // Pixels travel in double precision: a design position sent through
    // GLView::designToPixels arrives as exactly that position (a float pixel may miss by an ulp).
    void handleTouchBegan(int id, double px, double py);
    void handleTouchMoved(int id, double px, double py);
    void handleTouchEnded(int id, double px, double py);
    void handleTouchCancelled(int id, double px, double py);
    void handleKeyPressed(int keyCode);
    void handleKeyReleased(int keyCode);
    // The same, queued from any thread and delivered at the start of the next frame.
    enum class InputKind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
    void queueInput(InputKind kind, int idOrKeyCode, double px = 0.0, double py = 0.0);

    EventDispatcher* getEventDispatcher() { return &dispatcher_; }

    // Hosts that trace what the game asks of the platform ("end", "stopAnimation", "startAnimation").
    void setTraceSink(std::function<void(const char* op)> sink) { trace_ = std::move(sink); }

    // --- used by Node: the per-frame functions ---
    void scheduleNode(Node* node, std::function<void(float)> perFrame);
    void unscheduleNode(const Node* node);
    bool isNodeScheduled(const Node* node) const;

private:
    Director() = default;
    void setTop(Scene* scene, bool enter);
    void retire(Scene* scene);
    void runFrame();  // mainLoop's frame, under the frame's lock
    void drawScene();
    void deliverQueuedInput();

    void runScheduled();
    void dropUnscheduled();

    struct Scheduled {
        Node* node;  // nullptr once unscheduled while the functions run (see runScheduled)
        std::function<void(float)> perFrame;
        std::uint64_t order;
    };
    struct QueuedInput {
        InputKind kind;
        int id;
        double px, py;
    };

    GLView* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    std::uint64_t rendererGeneration_ = 0;
    double animationInterval_ = 1.0 / 60.0;
    std::vector<Scene*> stack_;    // retained, bottom first
    std::vector<Scene*> retired_;  // retained until the end of the frame
    bool animating_ = true;
    bool ended_ = false;
    std::uint64_t frames_ = 0;
    std::uint32_t framesPerCommit_ = 1;
    std::uint32_t framesSinceCommit_ = 0;
    std::uint64_t scheduleOrder_ = 0;
    // Sorted by order. A deque: the function running stays where it is while others are added.
    std::deque<Scheduled> scheduled_;
    bool runningScheduled_ = false;
    bool unscheduledMeanwhile_ = false;  // entries lost their node while the functions ran
    EventDispatcher dispatcher_;
    std::function<void(const char*)> trace_;
    std::vector<QueuedInput> queued_;  // guarded by a mutex in the implementation
};

}  // namespace engine
