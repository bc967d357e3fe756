#include "StoreDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <utility>

#include "StoreInspection.h"
#include "StoreReport.h"
#include "StoreSqlite.h"
#include "StoreVfs.h"

namespace engine::store {
namespace {

// WITHOUT ROWID: the key is the table's only b-tree, so a commit touches one tree, not two.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO store(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// The journal file is cut back to 128 KB whenever it starts again after a copy into the file.
constexpr const char* kJournalLimits = "PRAGMA journal_size_limit=131072";
// The journal is copied into the file (a checkpoint, two fsyncs) once it holds 32 pages and a
// second has passed since the last copy, or at once when it holds 256 (a megabyte): a game
// committing every frame copies about once a second, and its journal holds about a second of
// commits, while a program committing faster (the bot) is not slowed by a copy every few frames.
constexpr int kJournalPages = 32;
constexpr int kJournalMostPages = 256;
constexpr std::chrono::seconds kJournalCopyInterval{1};

bool pathExists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

constexpr std::array<const char*, 4> kOwnFiles{"", "-wal", "-shm", "-journal"};

bool runToEnd(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    return result == SQLITE_DONE;
}

// A file that reads well may still refuse every write (an unknown write version in its header does
// that, while BEGIN IMMEDIATE alone succeeds), or fail to read again once a write is undone (undoing
// one makes SQLite read the schema anew, and a text encoding it does not know passes the first
// reading but not that one): either way every later commit would fail. Finds out with a real write,
// rolled back, before the switch to WAL rewrites the header, so a file turned down keeps every byte.
bool provesWritable(sqlite3* connection, int& code, std::string& reason) {
    const auto failed = [&](int failure, const std::string& why) {
        code = failure;
        reason = why;
        if (sqlite3_get_autocommit(connection) == 0) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(connection, "CREATE TABLE write_probe(x)", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed(sqlite3_extended_errcode(connection), sqlite3_errmsg(connection));
    }
    if (sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed(sqlite3_extended_errcode(connection), sqlite3_errmsg(connection));
    }
    Statement reread(connection, "SELECT count(*) FROM sqlite_schema");
    if (!reread.prepared() || sqlite3_step(reread.get()) != SQLITE_ROW) {
        return failed(SQLITE_CORRUPT, std::string("it cannot be read again after a write: ") + sqlite3_errmsg(connection));
    }
    return true;
}

// Rewrites the whole file (VACUUM) with the checksums' reserved bytes on every page. Should it
// fail (no room for the copy), the save goes on as it is, and the next start tries again.
void addChecksums(const std::string& path) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, storeVfs());
    const Connection connection(raw);
    if (raw == nullptr) return;
    sqlite3_busy_timeout(raw, 200);
    int reserved = kChecksumBytes;
    if (sqlite3_file_control(raw, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserved) == SQLITE_OK) {
        sqlite3_exec(raw, "VACUUM", nullptr, nullptr, nullptr);
    }
}

}  // namespace

OpenResult Database::open(const std::string& path) {
    OpenResult result;
    const bool hadWal = pathExists(path + "-wal");
    const bool hadShm = pathExists(path + "-shm");
    FileHold hold;
    const auto fail = [&](OpenProblem problem, std::string reason) {
        // Reading a WAL file creates its -wal and -shm; those are ours, not part of what is left
        // alone, kept or moved aside.
        if (!hadWal) ::unlink((path + "-wal").c_str());
        if (!hadShm) ::unlink((path + "-shm").c_str());
        result.problem = problem;
        result.reason = std::move(reason);
        if (problem != OpenProblem::readOnly && problem != OpenProblem::noRoomNow) result.entries.clear();
        if (problem == OpenProblem::fileUnusable) result.hold = std::move(hold);
        return std::move(result);
    };
    // Nothing that is not a regular file is opened, renamed or written: not the path itself and
    // not a companion SQLite would open beside it.
    for (const char* suffix : kOwnFiles) {
        std::string what;
        if (kindAt(path + suffix, what) == PathKind::other) {
            return fail(OpenProblem::leftAlone, quoted(path + suffix) + " is " + what + ", not a save file");
        }
    }
    const bool existed = pathExists(path);
    std::string reason;
    switch (FileHold::take(path, /*create=*/true, hold, reason)) {
        case FileHold::Outcome::held: break;
        case FileHold::Outcome::cannotCreate: return fail(OpenProblem::locationUnusable, reason);
        case FileHold::Outcome::inUse:
        case FileHold::Outcome::notAFile:
        case FileHold::Outcome::failed: return fail(OpenProblem::leftAlone, reason);
    }
    if (!hold.looksLikeADatabase()) return fail(OpenProblem::fileUnusable, "it is not a SQLite database");
    // The save was deleted, but the journal of its last commits is still there (the game that
    // wrote them was killed before it could write the save again). SQLite would delete that
    // journal as stale on opening; it is set aside with the empty file just made instead.
    if (!existed && hasJournalBeside(path)) {
        return fail(OpenProblem::fileUnusable, "it was missing, but its -wal journal was still there");
    }

    int code = SQLITE_OK;
    if (existed && !inspect(path, result.entries, code, reason)) {
        if (isBusy(code)) return fail(OpenProblem::leftAlone, reason);
        if (!isDiskTrouble(code)) return fail(OpenProblem::fileUnusable, reason);
        // The disk would not let the save be read (not even without its -shm): nothing is known
        // against it, so it is left as it is. Nothing half read is played, and the file is not
        // tried again later: the fresh game played meanwhile would be written over its values.
        return fail(OpenProblem::leftAlone, reason);
    }
    if (!hold.writable()) {
        return fail(existed ? OpenProblem::readOnly : OpenProblem::locationUnusable,
                    "the file or its folder may only be read");
    }

    sqlite3* raw = nullptr;
    Connection connection;  // a handle comes back even when opening fails: closed too
    const auto connect = [&] {
        raw = nullptr;
        code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               storeVfs());
        connection.reset(raw);
        if (code != SQLITE_OK) return;
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, 200);
        // A new save is made with room for its pages' checksums from its first page on.
        int reserved = kChecksumBytes;
        sqlite3_file_control(raw, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserved);
    };
    connect();
    const auto failWriting = [&](int failure, std::string why) {
        connection.reset();
        const int primary = failure & 0xff;
        // No room (for the file's pages, its journal or its shared-memory index), or the disk
        // failing: the file is fine and will be used once the disk allows.
        const bool noRoom = isDiskTrouble(failure) && (primary == SQLITE_FULL || primary == SQLITE_IOERR);
        if (!existed) {
            // A file this attempt created is our own empty one, never the player's: do not leave
            // it behind to be taken for a broken save next time.
            if (hold.size() == 0) ::unlink(path.c_str());
            return fail(noRoom ? OpenProblem::noRoomNow : OpenProblem::locationUnusable, std::move(why));
        }
        if (isBusy(failure)) return fail(OpenProblem::leftAlone, std::move(why));
        // SQLite refuses to write a file it read without complaint (an unknown write version in
        // its header, say): the file is damaged. Any other failure says nothing against the
        // save itself, so it is kept as it is.
        const bool damaged = failure == SQLITE_READONLY || failure == SQLITE_IOERR_DATA || primary == SQLITE_CORRUPT ||
                             primary == SQLITE_NOTADB;
        if (damaged) return fail(OpenProblem::fileUnusable, std::move(why));
        return fail(noRoom ? OpenProblem::noRoomNow : OpenProblem::readOnly, std::move(why));
    };
    const auto errorText = [&] { return std::string(raw != nullptr ? sqlite3_errmsg(raw) : "out of memory"); };

    if (code != SQLITE_OK) return failWriting(code, errorText());
    if (sqlite3_db_readonly(raw, "main") == 1) return failWriting(SQLITE_CANTOPEN, "the file cannot be written");

    if (!provesWritable(raw, code, reason)) return failWriting(code, reason);
    // A save from before checksums is rewritten with them, on a connection of its own: no other
    // connection may stay open across the rewrite, which changes the room left on every page.
    const int reserved = hold.reservedBytes();
    if (reserved >= 0 && reserved < kChecksumBytes) {
        connection.reset();
        addChecksums(path);
        connect();
        if (code != SQLITE_OK) return failWriting(code, errorText());
    }
    std::string answer;
    if (!singleText(raw, "PRAGMA journal_mode=WAL", answer, code)) return failWriting(code, errorText());
    if (answer != "wal") return failWriting(SQLITE_CANTOPEN, "a WAL journal cannot be kept beside it");
    // NORMAL: in WAL mode a commit is whole or absent after the process dies at any moment; only
    // a power cut can lose the last commits, which FULL would cost an fsync per frame to prevent.
    // The journal is copied into the file every few commits and cut back after each copy, so that
    // a save of a few pages never keeps a journal of megabytes on a small disk.
    if (sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(raw, kJournalLimits, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failWriting(sqlite3_extended_errcode(raw), errorText());
    }

    Statement begin(raw, "BEGIN IMMEDIATE");
    Statement upsert(raw, kUpsert);
    Statement commit(raw, "COMMIT");
    Statement rollback(raw, "ROLLBACK");
    for (const Statement* statement : {&begin, &upsert, &commit, &rollback}) {
        if (!statement->prepared()) return failWriting(statement->result(), errorText());
    }
    result.database.reset(new Database(path, std::move(hold), connection.release(), begin.release(), upsert.release(),
                                       commit.release(), rollback.release()));
    return result;
}

Database::Database(std::string path, FileHold hold, sqlite3* connection, sqlite3_stmt* begin, sqlite3_stmt* upsert,
                   sqlite3_stmt* commit, sqlite3_stmt* rollback)
    : path_(std::move(path)),
      hold_(std::move(hold)),
      knownSize_(hold_.size()),
      connection_(connection),
      begin_(begin),
      upsert_(upsert),
      commit_(commit),
      rollback_(rollback) {
    // Counts the journal's pages after each commit; it takes the place of SQLite's own copying
    // every 1000 pages (see keepJournalSmall).
    sqlite3_wal_hook(
        connection_,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<Database*>(self)->journalPages_ = pages;
            return SQLITE_OK;
        },
        this);
}

Database::~Database() {
    for (sqlite3_stmt* statement : {begin_, upsert_, commit_, rollback_}) sqlite3_finalize(statement);
    if (journalForsaken_) {
        sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(connection_);
        ::unlink((path_ + "-wal").c_str());
        ::unlink((path_ + "-shm").c_str());
    } else {
        sqlite3_close(connection_);  // the last connection checkpoints the WAL into the file
    }
}

bool Database::write(std::span<const Change> changes, std::string& error) {
    bool written = writeOnce(changes, error);
    if (!written) {
        // The disk may be full: every commit already in the journal is copied into the file and
        // the journal cut to nothing, which gives its room back, and the write is tried once
        // more. So saving comes back as soon as any room returns, not once a journal's worth has.
        sqlite3_wal_checkpoint_v2(connection_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        lastCopy_ = std::chrono::steady_clock::now();
        written = writeOnce(changes, error);
    }
    if (written) keepJournalSmall();
    knownSize_ = hold_.size();  // a copy of the journal into the file may have made it grow
    return written;
}

void Database::keepJournalSmall() {
    const auto now = std::chrono::steady_clock::now();
    const bool due = journalPages_ >= kJournalMostPages ||
                     (journalPages_ >= kJournalPages && now - lastCopy_ >= kJournalCopyInterval);
    if (!due) return;
    // The next commit starts the journal again from its beginning, and cuts its file back to the
    // size limit.
    sqlite3_wal_checkpoint_v2(connection_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lastCopy_ = now;
    journalPages_ = 0;
}

bool Database::writeOnce(std::span<const Change> changes, std::string& error) {
    bool written = runToEnd(begin_);
    for (auto change = changes.begin(); written && change != changes.end(); ++change) {
        sqlite3_bind_text(upsert_, 1, change->key.data(), static_cast<int>(change->key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, change->value);
        written = runToEnd(upsert_);
    }
    written = written && runToEnd(commit_);
    if (!written) {
        error = sqlite3_errmsg(connection_);
        // A failed COMMIT may leave the transaction open; nothing of it may reach a later one.
        if (sqlite3_get_autocommit(connection_) == 0) runToEnd(rollback_);
    }
    sqlite3_clear_bindings(upsert_);
    return written;
}

FileState Database::fileState() const {
    int moved = 0;
    if (sqlite3_file_control(connection_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
        return FileState::moved;
    }
    // Nothing is ever deleted from the store, so its file never shrinks under our own writes.
    return hold_.size() < knownSize_ || !hold_.looksLikeADatabase() ? FileState::damaged : FileState::intact;
}

}  // namespace engine::store
