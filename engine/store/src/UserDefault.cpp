#include "engine/UserDefault.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "StoreDatabase.h"
#include "StoreOpening.h"
#include "StoreReport.h"
#include "StoreValues.h"

namespace engine {
namespace {

using store::hashed;
using store::Slot;
using Values = store::Values;
using ValueEntry = Values::value_type;

// old + delta cannot overflow in 64 bits; the sum saturates to 32 bits before the bounds apply.
// Both bounds are compared with the sum, the lower one first, so the upper one wins should a
// caller ever pass bounds that cross.
std::int32_t clampedSum(std::int32_t old, std::int32_t delta, const UserDefault::Clamp& clamp) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int64_t sum = std::clamp(std::int64_t{old} + std::int64_t{delta}, kMin, kMax);
    std::int64_t result = sum;
    if (clamp.hasLower && sum < clamp.lower) result = clamp.lower;
    if (clamp.hasUpper && sum > clamp.upper) result = clamp.upper;
    return static_cast<std::int32_t>(result);
}

}  // namespace

class UserDefault::Impl {
public:
    std::int32_t get(std::string_view key) const {
        const std::lock_guard lock(valuesMutex_);
        const auto found = values_.find(key);
        return found != values_.end() ? found->second.value : 0;
    }

    void set(std::string_view key, std::int32_t value) {
        const std::lock_guard lock(valuesMutex_);
        store(values_.find(key), key, value);
    }

    bool compareAndSet(std::string_view key, std::int32_t expected, std::int32_t desired) {
        const std::lock_guard lock(valuesMutex_);
        const auto found = values_.find(key);
        if ((found != values_.end() ? found->second.value : 0) != expected) return false;
        store(found, key, desired);
        return true;
    }

    bool compareAndWrite(std::string_view key, std::int32_t expected, std::span<const Write> writes) {
        const std::lock_guard lock(valuesMutex_);
        const auto found = values_.find(key);
        if ((found != values_.end() ? found->second.value : 0) != expected) return false;
        for (const Write& write : writes) {
            const auto at = values_.find(write.key);
            if (write.add) {
                addAt(at, write.key, write.value, Clamp{});
            } else {
                store(at, write.key, write.value);
            }
        }
        return true;
    }

    std::int32_t add(std::string_view key, std::int32_t delta, const Clamp& clamp) {
        const std::lock_guard lock(valuesMutex_);
        return addAt(values_.find(key), key, delta, clamp)->second.value;
    }

    // A StoreKey whose cell shows its value is read without the lock; otherwise a search under
    // the lock reads it, and from then on its cell shows it (so this get is not const).
    std::int32_t get(const StoreKey& key) {
        if (const std::optional<std::int32_t> value = values_.readCell(key.place())) return *value;
        const std::lock_guard lock(valuesMutex_);
        return values_.findAndShow(key);
    }

    // Keys whose cells show nothing yet are read together under the lock, which holds every cell
    // still: the second pass reads each key once more, from its cell or by a search.
    void get(std::span<const StoreKey> keys, std::span<std::int32_t> values) {
        const std::size_t count = std::min(keys.size(), values.size());
        bool allShown = true;
        for (std::size_t i = 0; i < count; ++i) {
            const std::optional<std::int32_t> value = values_.readCell(keys[i].place());
            if (!value) allShown = false;
            values[i] = value.value_or(0);
        }
        if (allShown) return;
        const std::lock_guard lock(valuesMutex_);
        for (std::size_t i = 0; i < count; ++i) {
            const std::optional<std::int32_t> value = values_.readCell(keys[i].place());
            values[i] = value ? *value : values_.findAndShow(keys[i]);
        }
    }

    std::uint64_t valuesState() const { return values_.state(); }
    const store::StoreCells& cells() const { return values_.cells(); }

    void set(const StoreKey& key, std::int32_t value) {
        const std::lock_guard lock(valuesMutex_);
        store(values_.find(hashed(key)), key.name(), value);
    }

    std::int32_t add(const StoreKey& key, std::int32_t delta, const Clamp& clamp) {
        const std::lock_guard lock(valuesMutex_);
        return addAt(values_.find(hashed(key)), key.name(), delta, clamp)->second.value;
    }

    std::map<std::string, std::int32_t> snapshot() const {
        const std::lock_guard lock(valuesMutex_);
        std::map<std::string, std::int32_t> copy;
        for (const auto& [key, slot] : values_) copy.emplace(key, slot.value);
        return copy;
    }

    bool isFileBacked() const {
        const std::lock_guard lock(valuesMutex_);
        return database_ != nullptr;
    }

    std::string path() const {
        const std::lock_guard lock(valuesMutex_);
        return path_;
    }

    Report lastReport() const {
        const std::lock_guard lock(valuesMutex_);
        return lastReport_;
    }

    void commit() {
        const std::lock_guard file(fileMutex_);
        std::unique_lock values(valuesMutex_);
        saveChanges(values, /*releaseWhileWriting=*/true);
    }

    // Commits the current store, then starts the next one: the file at path, or memory when path
    // is empty. Values stay locked throughout, so no write falls between the two stores.
    bool replace(std::optional<std::string> path) {
        const std::lock_guard file(fileMutex_);
        std::unique_lock values(valuesMutex_);
        saveChanges(values, /*releaseWhileWriting=*/false);
        database_.reset();
        values_.clear();
        changedKeys_.clear();
        path_.clear();
        pathToTryAgain_.clear();
        commitsFailing_ = false;
        lastReport_.ongoing = false;  // whatever troubled the old store is over
        if (!path) return true;

        store::OpenedStore opened = store::openStoreFile(*path);
        for (auto& entry : opened.entries) values_.emplace(std::move(entry.key), Slot{entry.value, false});
        database_ = std::move(opened.database);
        if (database_ != nullptr) path_ = *path;
        if (opened.tryAgainLater) {
            pathToTryAgain_ = *path;
            lastTryAgain_ = std::chrono::steady_clock::now();
        }
        if (!opened.report.empty()) report(opened.report, database_ == nullptr);
        return opened.asAsked;
    }

private:
    // Caller holds valuesMutex_. A write of the value a key already holds is no change: the
    // frame stays clean and its commit touches no file.
    Values::iterator store(Values::iterator found, std::string_view key, std::int32_t value) {
        if (found == values_.end()) {
            found = values_.emplace(std::string(key), Slot{value, false}).first;
        } else if (found->second.value == value) {
            return found;
        } else {
            values_.assign(found, value);
        }
        markChanged(*found);
        return found;
    }

    // Caller holds valuesMutex_. Returns the key's entry.
    Values::iterator addAt(Values::iterator found, std::string_view key, std::int32_t delta, const Clamp& clamp) {
        const std::int32_t old = found != values_.end() ? found->second.value : 0;
        return store(found, key, clampedSum(old, delta, clamp));
    }

    // Caller holds valuesMutex_. ongoing: from now on progress is not being saved.
    void report(const std::string& message, bool ongoing) {
        std::string text = store::validUtf8(message);  // the host draws it as text
        store::reportLine(text);
        lastReport_ = Report{lastReport_.serial + 1, std::move(text), ongoing};
    }

    // A game standing still writes nothing, yet its save may be deleted meanwhile: the commits of
    // such frames look at the file once a second, so that it is written again before the
    // player leaves a game they believe saved.
    bool idleLookDue() {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastIdleLook_ < std::chrono::seconds(1)) return false;
        lastIdleLook_ = now;
        return true;
    }

    bool tryAgainDue() {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastTryAgain_ < std::chrono::seconds(1)) return false;
        lastTryAgain_ = now;
        return true;
    }

    // The disk had no room for the save (or failed) when it was opened: the game plays on from
    // its values, and once a second a commit opens the file again. Once it opens, every value is
    // written there, so nothing played meanwhile is lost; keys only the file has are taken in.
    void tryTheFileAgain() {
        store::OpenedStore opened = store::openStoreFile(pathToTryAgain_);
        if (opened.tryAgainLater) return;  // still no room: the player was told already
        const std::string path = std::exchange(pathToTryAgain_, {});
        database_ = std::move(opened.database);
        if (!opened.report.empty()) report(opened.report, database_ == nullptr);
        if (database_ == nullptr) return;
        path_ = path;
        for (auto& entry : opened.entries) values_.emplace(std::move(entry.key), Slot{entry.value, false});
        for (ValueEntry& entry : values_) markChanged(entry);
        report("saving to " + store::quoted(path_) + " works again", false);
    }

    void markChanged(ValueEntry& entry) {
        if (entry.second.changed) return;
        entry.second.changed = true;
        changedKeys_.push_back(&entry);
    }

    void forgetChanges() {
        for (ValueEntry* entry : changedKeys_) entry->second.changed = false;
        changedKeys_.clear();
    }

    // Caller holds fileMutex_ and, on entry and on return, valuesMutex_ through values. Writes
    // every change since the last commit in one transaction. With releaseWhileWriting the values
    // are unlocked during the disk write, so other threads' gets and sets never wait for the disk.
    void saveChanges(std::unique_lock<std::mutex>& values, bool releaseWhileWriting) {
        if (database_ != nullptr && (!changedKeys_.empty() || idleLookDue())) {
            const store::FileState state = database_->fileState();
            if (state != store::FileState::intact) reconnect(state);
        }
        if (database_ == nullptr && !pathToTryAgain_.empty() && tryAgainDue()) tryTheFileAgain();
        if (database_ == nullptr) {
            forgetChanges();  // in memory there is nothing to write
            return;
        }
        if (changedKeys_.empty()) return;

        batch_.clear();
        for (ValueEntry* entry : changedKeys_) batch_.push_back({entry->first, entry->second.value});
        forgetChanges();

        if (releaseWhileWriting) values.unlock();
        std::string error;
        const bool written = database_->write(batch_, error);
        if (releaseWhileWriting) values.lock();

        if (written) {
            if (commitsFailing_) report("saving to " + store::quoted(path_) + " works again", false);
            commitsFailing_ = false;
            return;
        }
        // Keep the frame's changes for the next commit; the keys' addresses are stable because
        // the store cannot be replaced while fileMutex_ is held.
        for (const store::Change& change : batch_) markChanged(*values_.find(change.key));
        if (!commitsFailing_) {
            report("cannot save to " + store::quoted(path_) + " (" + error +
                       "); the values stay in memory and every commit tries again",
                   true);
        }
        commitsFailing_ = true;
    }

    // The file was removed, replaced, cut short or overwritten under us: writes would go to a
    // file nobody can reach, or be mixed with what is left of it. Start again at the same path
    // and write everything there; keys a new file has that we do not are taken in.
    void reconnect(store::FileState state) {
        const char* what = state == store::FileState::moved ? " was removed or replaced while in use"
                                                             : " was cut short or overwritten while in use";
        report(store::quoted(path_) + what + "; writing every value to " + store::quoted(path_) + " again", false);
        // The journal beside a save that is gone is ours alone, and no use to anyone: every value
        // is written again. Left there, it would be taken for what a killed game left behind.
        if (state == store::FileState::damaged || ::access(path_.c_str(), F_OK) != 0) database_->forsakeJournal();
        database_.reset();
        store::OpenedStore opened = store::openStoreFile(path_);
        database_ = std::move(opened.database);
        if (!opened.report.empty()) report(opened.report, database_ == nullptr);
        if (opened.tryAgainLater) pathToTryAgain_ = path_;
        if (database_ == nullptr) {
            path_.clear();
            return;
        }
        for (auto& entry : opened.entries) values_.emplace(std::move(entry.key), Slot{entry.value, false});
        for (ValueEntry& entry : values_) markChanged(entry);
    }

    std::mutex fileMutex_;  // taken before valuesMutex_: serialises commits and replacing the store
    mutable std::mutex valuesMutex_;
    Values values_;
    std::vector<ValueEntry*> changedKeys_;  // each changed entry once, in order of first change
    std::vector<store::Change> batch_;      // reused by every commit, so a frame allocates nothing
    std::unique_ptr<store::Database> database_;
    std::string path_;
    std::string pathToTryAgain_;  // a save the disk had no room for: opened again once a second
    std::chrono::steady_clock::time_point lastTryAgain_{};
    bool commitsFailing_ = false;  // report a failing disk once, not every frame
    std::chrono::steady_clock::time_point lastIdleLook_{};
    Report lastReport_;
};

UserDefault::UserDefault(std::unique_ptr<Impl> impl) : impl_(std::move(impl)), cells_(&impl_->cells()) {}
UserDefault::~UserDefault() = default;

// One store for the whole process, never destroyed: a pointer a thread got from getInstance()
// stays valid whatever another thread opens or closes. Replacing the store replaces what it holds.
UserDefault* UserDefault::getInstance() {
    static UserDefault* const instance = new UserDefault(std::make_unique<Impl>());
    return instance;
}

// The path is copied first: it may be the store's own path(), which replacing clears.
void UserDefault::setLogSink(LogSink sink) { store::setReportSink(sink); }
bool UserDefault::openFile(const std::string& path) { return getInstance()->impl_->replace(path); }
void UserDefault::openInMemory() { getInstance()->impl_->replace(std::nullopt); }
void UserDefault::close() { getInstance()->impl_->replace(std::nullopt); }

std::int32_t UserDefault::getIntegerForKey(std::string_view key) const { return impl_->get(key); }
void UserDefault::setIntegerForKey(std::string_view key, std::int32_t value) { impl_->set(key, value); }
std::int32_t UserDefault::searchForKey(const StoreKey& key) const { return impl_->get(key); }
void UserDefault::getIntegersForKeys(std::span<const StoreKey> keys, std::span<std::int32_t> values) const {
    impl_->get(keys, values);
}
std::uint64_t UserDefault::valuesState() const { return impl_->valuesState(); }
void UserDefault::setIntegerForKey(const StoreKey& key, std::int32_t value) { impl_->set(key, value); }
std::int32_t UserDefault::addIntegerForKey(const StoreKey& key, std::int32_t delta, const Clamp& clamp) {
    return impl_->add(key, delta, clamp);
}
std::int32_t UserDefault::addIntegerForKey(std::string_view key, std::int32_t delta, const Clamp& clamp) {
    return impl_->add(key, delta, clamp);
}
bool UserDefault::compareAndSetIntegerForKey(std::string_view key, std::int32_t expected, std::int32_t desired) {
    return impl_->compareAndSet(key, expected, desired);
}
bool UserDefault::compareAndWriteIntegersForKeys(std::string_view key, std::int32_t expected,
                                                 std::span<const Write> writes) {
    return impl_->compareAndWrite(key, expected, writes);
}
void UserDefault::commit() { impl_->commit(); }
std::map<std::string, std::int32_t> UserDefault::snapshot() const { return impl_->snapshot(); }
bool UserDefault::isFileBacked() const { return impl_->isFileBacked(); }
std::string UserDefault::path() const { return impl_->path(); }
UserDefault::Report UserDefault::lastReport() const { return impl_->lastReport(); }

}  // namespace engine
