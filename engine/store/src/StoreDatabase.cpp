#include "StoreDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <iterator>
#include <cstdio>
#include <limits>
#include <utility>

#include "StoreReport.h"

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

struct ConnectionCloser {
    // close_v2: a connection given up while statements are still prepared is freed with the last
    // of them, not leaked.
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// A prepared statement that finalises itself unless released to its long-term owner.
class Statement {
public:
    Statement(sqlite3* connection, const char* sql)
        : result_(sqlite3_prepare_v2(connection, sql, -1, &statement_, nullptr)) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    bool prepared() const { return result_ == SQLITE_OK && statement_ != nullptr; }
    int result() const { return result_; }
    sqlite3_stmt* get() const { return statement_; }
    sqlite3_stmt* release() { return std::exchange(statement_, nullptr); }

private:
    sqlite3_stmt* statement_ = nullptr;
    int result_;
};

bool isBusy(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string text(sqlite3_stmt* statement, int column) {
    const auto* bytes = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return bytes != nullptr ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size))
                            : std::string();
}

// Keys are any bytes; the line on standard error shows a short, printable form of one.
std::string printable(std::string_view key) {
    constexpr std::size_t kShown = 40;
    std::string shown;
    for (const char c : key.substr(0, kShown)) {
        shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return key.size() > kShown ? shown + "..." : shown;
}

bool pathExists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

constexpr std::array<const char*, 4> kOwnFiles{"", "-wal", "-shm", "-journal"};

// Checks every object in the file's schema: nothing at all (a new or zero-length file) or our one
// table. Anything else belongs to some other program or to an older shape we cannot read.
bool hasStoreShape(sqlite3* connection, bool& tableExists, std::string& reason) {
    tableExists = false;
    Statement schema(connection, "SELECT type, name, tbl_name FROM sqlite_schema");
    if (!schema.prepared()) {
        reason = sqlite3_errmsg(connection);
        return false;
    }
    int step;
    while ((step = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const std::string type = text(schema.get(), 0);
        const std::string name = text(schema.get(), 1);
        const std::string table = text(schema.get(), 2);
        if (type == "table" && name == "store") {
            tableExists = true;
        } else if (!(type == "index" && table == "store" && name.starts_with("sqlite_autoindex_store_"))) {
            reason = "it holds a " + type + " \"" + printable(name) + "\" that is not the store's";
            return false;
        }
    }
    if (step != SQLITE_DONE) {
        reason = sqlite3_errmsg(connection);
        return false;
    }
    if (!tableExists) return true;

    Statement columns(connection, "SELECT name, upper(type), pk, \"notnull\" FROM pragma_table_info('store')");
    if (!columns.prepared()) {
        reason = sqlite3_errmsg(connection);
        return false;
    }
    bool key = false;
    bool value = false;
    int count = 0;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        ++count;
        const std::string name = text(columns.get(), 0);
        const std::string type = text(columns.get(), 1);
        const int primaryKey = sqlite3_column_int(columns.get(), 2);
        const int notNull = sqlite3_column_int(columns.get(), 3);
        key = key || (name == "key" && type == "TEXT" && primaryKey == 1);
        value = value || (name == "value" && type == "INTEGER" && primaryKey == 0 && notNull == 1);
    }
    if (count != 2 || !key || !value) {
        reason = "its table \"store\" has other columns than (key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
        return false;
    }
    return true;
}

// Reads every row; a key that is not text or a value that is not a 32-bit integer means the file
// was not written by this store, so none of it is trusted.
bool loadEntries(sqlite3* connection, std::vector<Entry>& entries, std::string& reason) {
    Statement rows(connection, "SELECT key, value FROM store");
    if (!rows.prepared()) {
        reason = sqlite3_errmsg(connection);
        return false;
    }
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
            reason = "it holds a key that is not text";
            return false;
        }
        std::string key = text(rows.get(), 0);
        const bool integer = sqlite3_column_type(rows.get(), 1) == SQLITE_INTEGER;
        const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
        if (!integer || value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            reason = "the value under key \"" + printable(key) + "\" is not a 32-bit integer";
            return false;
        }
        entries.push_back({std::move(key), static_cast<std::int32_t>(value)});
    }
    if (step != SQLITE_DONE) {
        reason = sqlite3_errmsg(connection);
        return false;
    }
    return true;
}

// Runs a statement that answers with one text row (a pragma) and returns that text.
bool singleText(sqlite3* connection, const char* sql, std::string& answer, int& result) {
    Statement statement(connection, sql);
    result = statement.result();
    if (!statement.prepared()) return false;
    result = sqlite3_step(statement.get());
    if (result != SQLITE_ROW) return false;
    answer = text(statement.get(), 0);
    result = SQLITE_OK;
    return true;
}

bool runToEnd(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    return result == SQLITE_DONE;
}

// A SQLite URI naming the file as immutable; '%', '?' and '#' in the path are escaped.
std::string immutableUri(const std::string& path) {
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// A -wal with frames in it: commits the file alone does not hold.
bool hasJournalBeside(const std::string& path) {
    struct stat wal {};
    return ::stat((path + "-wal").c_str(), &wal) == 0 && wal.st_size > 0;
}

// Checks a file that is already there and reads its entries over a read-only connection: a file we
// turn down leaves here with every byte, and its companions, as they were (a read-write connection
// would checkpoint a -wal into it or delete the -wal on closing).
bool inspect(const std::string& path, std::vector<Entry>& entries, int& code, std::string& reason) {
    struct stat main {};
    struct stat wal {};
    if (::stat(path.c_str(), &main) == 0 && main.st_size == 0 && ::stat((path + "-wal").c_str(), &wal) == 0 &&
        wal.st_size > 0) {
        // SQLite would delete this -wal as stale; it is not ours to delete.
        code = SQLITE_CORRUPT;
        reason = "it is empty but has a -wal file beside it";
        return false;
    }
    struct Look {
        int mode;
        bool unchanging;  // opened as immutable: no locks, no -shm, no -wal read
    };
    constexpr Look kLooks[] = {{SQLITE_OPEN_READONLY, false}, {SQLITE_OPEN_READONLY, true}, {SQLITE_OPEN_READWRITE, false}};
    int next = 0;
    while (next < static_cast<int>(std::size(kLooks))) {
        const Look look = kLooks[next++];
        const int mode = look.mode;
        sqlite3* raw = nullptr;
        const std::string name = look.unchanging ? immutableUri(path) : path;
        code = sqlite3_open_v2(name.c_str(), &raw, mode | SQLITE_OPEN_NOMUTEX | (look.unchanging ? SQLITE_OPEN_URI : 0),
                               nullptr);
        const Connection connection(raw);
        if (code != SQLITE_OK) {
            reason = raw != nullptr ? sqlite3_errmsg(raw) : "out of memory";
            return false;
        }
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, 200);
        std::string answer;
        // The whole check, not quick_check: only it finds keys out of order, which would make
        // a later write add a second row for a key instead of replacing its value.
        if (!singleText(raw, "PRAGMA integrity_check", answer, code)) {
            // A rollback journal left by a process that died mid-transaction: SQLite's own
            // recovery needs to write, so look again over a read-write connection.
            if (code == SQLITE_READONLY_ROLLBACK && mode == SQLITE_OPEN_READONLY) {
                next = 2;
                continue;
            }
            // A WAL save where nothing may be written (its folder, a read-only file system): its
            // shared-memory index cannot be made, but with no journal beside it the file alone
            // is the whole save, and is read as a file that cannot change.
            const int primary = code & 0xff;
            if (next == 1 && (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) && !hasJournalBeside(path)) {
                continue;
            }
            reason = sqlite3_errmsg(raw);
            return false;
        }
        if (answer != "ok") {
            code = SQLITE_CORRUPT;
            reason = "integrity_check found damage: " + printable(answer);
            return false;
        }
        bool tableExists = false;
        code = SQLITE_MISMATCH;
        if (!hasStoreShape(raw, tableExists, reason)) return false;
        if (tableExists && !loadEntries(raw, entries, reason)) return false;
        code = SQLITE_OK;
        return true;
    }
    return false;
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
        if (problem != OpenProblem::readOnly) result.entries.clear();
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
        return fail(isBusy(code) ? OpenProblem::leftAlone : OpenProblem::fileUnusable, reason);
    }
    if (!hold.writable()) {
        return fail(existed ? OpenProblem::readOnly : OpenProblem::locationUnusable,
                    "the file or its folder may only be read");
    }

    sqlite3* raw = nullptr;
    code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
    Connection connection(raw);  // a handle comes back even when opening fails: close it too
    const auto failWriting = [&](int failure, std::string why) {
        connection.reset();
        if (!existed) {
            // A file this attempt created is our own empty one, never the player's: do not leave
            // it behind to be taken for a broken save next time.
            if (hold.size() == 0) ::unlink(path.c_str());
            return fail(OpenProblem::locationUnusable, std::move(why));
        }
        if (isBusy(failure)) return fail(OpenProblem::leftAlone, std::move(why));
        // SQLite refuses to write a file it read without complaint (an unknown write version in
        // its header, say): the file is damaged. Any other failure says nothing against the
        // save itself, so it is kept as it is.
        const int primary = failure & 0xff;
        const bool damaged = failure == SQLITE_READONLY || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
        return fail(damaged ? OpenProblem::fileUnusable : OpenProblem::readOnly, std::move(why));
    };
    const auto errorText = [&] { return std::string(raw != nullptr ? sqlite3_errmsg(raw) : "out of memory"); };

    if (code != SQLITE_OK) return failWriting(code, errorText());
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 200);
    if (sqlite3_db_readonly(raw, "main") == 1) return failWriting(SQLITE_CANTOPEN, "the file cannot be written");

    if (!provesWritable(raw, code, reason)) return failWriting(code, reason);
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
    // A journal that reached the most it may hold is cut to nothing at once; a smaller one starts
    // again from its beginning with the next commit, and is cut back to the size limit then.
    const int mode = journalPages_ >= kJournalMostPages ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
    sqlite3_wal_checkpoint_v2(connection_, "main", mode, nullptr, nullptr);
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
