#pragma once

namespace engine::store {

// The name of a SQLite VFS that reads a WAL save without its shared-memory index (-shm): for a
// read-only connection to a save whose -shm is missing and cannot be made (a read-only file
// system, a folder that may only be read, a full disk). SQLite then builds the index of the
// journal in the heap, from the journal itself, as it does when the -shm may only be read: the
// journal's commits are read, not dropped. Registered on first use over the default VFS; never
// the default itself. Only for reading: a writer needs the shared index to keep others in step.
const char* journalReaderVfs();

}  // namespace engine::store
