// The kit's files: byte-wise reading, text-mode records that store 0x0A as 0x0D 0x0A, and safe saving.
#pragma once

#include <cstddef>
#include <string>

// Byte reader: a handle (> 0), or 0 when the file cannot be opened (reported, see ReportFileFault).
int OpenByteFile(const char* path);
// The next byte, or 0xFF at the end of the file.
int ReadByteFrom(int handle);
void CloseByteFile(int handle);

// True when the game's file is there to be read as a file (the player's copy or the data folder's); nothing is
// reported either way.
bool GameFileExists(const char* path);

// The whole file into bytes, as it is on the disk (the path is not mapped); false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Text-mode reading: 0x0D 0x0A is read back as 0x0A. nullptr when the file cannot be opened; every
// reason but a missing file is reported, since a missing file is how an empty slot or a first start looks.
struct TextFile;
TextFile* OpenTextFile(const char* path);
// Reads up to size record bytes; returns how many were read.
size_t ReadTextBlock(TextFile* file, void* data, size_t size);
void CloseTextFile(TextFile* file);

// Saves a record as a text-mode file (each 0x0A stored as 0x0D 0x0A) through SaveFileAtomically.
bool SaveTextRecord(const char* path, const void* data, size_t size);

// Every file the game saves goes through here. The bytes go to a new file in the same folder, every
// write is checked, the file is flushed to the disk and then renamed over path, so a kill, a full disk or
// a read-only folder leaves path whole: either as it was or with all the new bytes. A missing folder is
// made (one level) first. False, with the reason reported, when the new bytes are not in place.
bool SaveFileAtomically(const char* path, const void* bytes, size_t size);

// One line to Log.txt and to standard error: "path: what: reason".
void ReportFileFault(const char* path, const char* what, const char* reason);

// Called after each save: in a browser page the player's files are written through to the page's lasting
// storage (one write at a time); elsewhere the file system already keeps them.
void KeepSavedFiles();
