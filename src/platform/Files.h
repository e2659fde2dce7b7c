// The kit's files: byte-wise reading, and text-mode streams that store 0x0A as 0x0D 0x0A.
#pragma once

#include <cstddef>

// Byte reader: a handle (> 0), or 0 when the file cannot be opened.
int OpenByteFile(const char* path);
// The next byte, or 0xFF at the end of the file.
int ReadByteFrom(int handle);
void CloseByteFile(int handle);

// Text-mode stream. Writing turns each 0x0A into 0x0D 0x0A; reading turns 0x0D 0x0A back into 0x0A.
// Opening for writing empties the file and creates its folder when it is missing.
struct TextFile;
TextFile* OpenTextFile(const char* path, bool forWriting);  // nullptr on failure
// Reads up to size record bytes; returns how many were read.
size_t ReadTextBlock(TextFile* file, void* data, size_t size);
void WriteTextBlock(TextFile* file, const void* data, size_t size);
void CloseTextFile(TextFile* file);

// Called after each save: in a browser page the player's files are written through to the page's lasting
// storage (one write at a time); elsewhere the file system already keeps them.
void KeepSavedFiles();
