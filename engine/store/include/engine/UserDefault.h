#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/StoreCells.h"
#include "engine/StoreKey.h"

namespace engine {

// The persistent store of 32-bit integers by key. An absent key reads 0.
//
// All values live in memory and every write is visible at once, to every thread. The writes of a
// frame are committed to the file together at the end of that frame, in one SQLite transaction
// (WAL journal), so a crash keeps every finished frame and never half of one. A frame that wrote
// nothing touches no file. Every operation is safe to call from any thread. A key given as a
// StoreKey is the same key as its name given as text; reading it costs one atomic load once it
// has been read or written as a StoreKey (no lock, no search), which is how the game reads the
// keys it reads every frame.
class UserDefault {
public:
    // Bounds applied after an add, lower bound first (both against the sum).
    struct Clamp {
        bool hasLower = false;
        std::int32_t lower = 0;
        bool hasUpper = false;
        std::int32_t upper = 0;
    };

    static UserDefault* getInstance();  // opens an in-memory store when none is open

    // What the store last had to say about its file, for a host that shows it to the player;
    // every report also goes to the log sink as one line.
    struct Report {
        std::uint64_t serial = 0;  // 0 until the first report; one more with each
        std::string text;
        bool ongoing = false;      // progress is not being saved until further notice
    };

    // Where the store's reports go, one whole line each ("ironvale store: ..."), written from
    // whichever thread made the report. The store itself writes nowhere: the engine's services
    // connect this to the host's log. nullptr (as at the start): reports are only kept for
    // lastReport().
    using LogSink = void (*)(const std::string& line);
    static void setLogSink(LogSink sink);

    // Opens the store at path, creating it when absent, and holds it locked: one program per
    // save. Whatever cannot be used is never deleted or overwritten, one line goes to the log
    // sink, and false is returned:
    // - a damaged save (not a database, truncated, another shape, keys out of order, refusing
    //   writes) is renamed aside and a fresh store starts at path (in memory if even that fails);
    // - a sound save the user may only read is left as it is; the store plays from its values in
    //   memory and saves nothing;
    // - anything that is not a regular file (folder, device, FIFO, socket), and a save another
    //   program holds, is left alone; the store starts fresh in memory.
    static bool openFile(const std::string& path);
    static void openInMemory();
    static void close();  // commits, then closes

    std::int32_t getIntegerForKey(std::string_view key) const;
    void setIntegerForKey(std::string_view key, std::int32_t value);
    // Inline while the key's cell shows its value (one atomic load), else a search under the lock.
    std::int32_t getIntegerForKey(const StoreKey& key) const {
        if (const std::optional<std::int32_t> value = cells_->read(key.place())) return *value;
        return searchForKey(key);
    }
    // Each key's value into values (one place per key, in order), as a get of each would read it,
    // with the lock taken at most once for all of them: for a screen that reads a row of keys
    // every frame. Each value is read on its own: this is no snapshot of several keys at once.
    void getIntegersForKeys(std::span<const StoreKey> keys, std::span<std::int32_t> values) const;
    // A number that is new whenever any value in the store changes (and never the same for two
    // stores), read without the lock: a screen that reads a row of keys every frame can keep the
    // row it read while this number stays. Read it before the row.
    std::uint64_t valuesState() const;
    void setIntegerForKey(const StoreKey& key, std::int32_t value);
    // Atomic read-add-clamp-write: old + delta (saturated to 32 bits), then the clamp. Returns
    // the value stored.
    std::int32_t addIntegerForKey(std::string_view key, std::int32_t delta, const Clamp& clamp);
    std::int32_t addIntegerForKey(const StoreKey& key, std::int32_t delta, const Clamp& clamp);
    // Atomic compare-and-set: writes desired only when the key holds expected (an absent key holds
    // 0). True when it wrote; of several threads racing for one value exactly one wins.
    bool compareAndSetIntegerForKey(std::string_view key, std::int32_t expected, std::int32_t desired);

    // One write of a step: the key takes value, or with add, its value plus value (saturated to
    // 32 bits, no clamp).
    struct Write {
        std::string_view key;
        std::int32_t value = 0;
        bool add = false;
    };
    // When key holds expected (an absent key holds 0), makes every write, in order, in one atomic
    // step: no other thread sees some of them without the rest, and no commit falls between
    // them, so the file holds all of them or none. True when it wrote. For a reward paid together
    // with the taking of its offer.
    bool compareAndWriteIntegersForKeys(std::string_view key, std::int32_t expected, std::span<const Write> writes);

    void commit();  // end of frame: this frame's writes in one transaction
    std::map<std::string, std::int32_t> snapshot() const;  // every key ever written
    bool isFileBacked() const;
    std::string path() const;  // a copy: another thread may open another store meanwhile
    Report lastReport() const;

    class Impl;
    ~UserDefault();

private:
    explicit UserDefault(std::unique_ptr<Impl> impl);
    std::int32_t searchForKey(const StoreKey& key) const;  // and from then on its cell shows it

    std::unique_ptr<Impl> impl_;
    const store::StoreCells* cells_;  // the cells of impl_'s values, which live as long as impl_
};

}  // namespace engine
