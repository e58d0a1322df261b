#pragma once
// The handle of a background scene load. The file is read and checked on a worker thread; the objects are
// created on the main thread at the end of a frame, once activation is allowed. Values change only at the end
// of a frame, so what a component reads during a frame is stable.

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/SceneDescription.h"

namespace platform {

class AsyncOperation {
public:
    // 0 while the file is read (rising towards 0.9 with the objects checked), 0.9 once it is read and waits for
    // activation, 1 when the scene is active.
    float Progress() const { return _progress; }
    // True once the scene is active, or once the load failed.
    bool IsDone() const { return _done; }
    // True when nothing was loaded (unknown scene or content errors, both logged); the current scene goes on.
    bool Failed() const { return _failed; }
    const std::string& SceneName() const { return _scene; }

    // While false, a read scene waits at 0.9; it becomes active at the end of the frame in which this is true.
    bool AllowSceneActivation = true;

    // Blocks until the worker has read the file (its result is still taken at the end of a frame). For callers
    // that must not go on without it, and tests.
    void WaitForRead() const {
        if (_read.valid()) _read.wait();
    }

private:
    friend class SceneManager;

    struct ReadResult {
        std::optional<SceneDescription> Scene;
        std::vector<std::string> Errors;
    };

    std::string _scene;
    std::filesystem::path _root;                                  // the content root when it was asked for
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
    bool _readTaken = false;
    std::optional<SceneDescription> _description;
    std::shared_future<ReadResult> _read;                         // invalid for loads read on the main thread
    std::shared_ptr<std::atomic<float>> _workerProgress = std::make_shared<std::atomic<float>>(0.0f);
};

}  // namespace platform
