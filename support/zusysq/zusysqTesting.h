#pragma once
// Seams for the tests of this library only: they point the fixed machine paths at
// files the tests control. Not part of any library interface; the product never
// calls them. Call before the first directory query of the process.

namespace zusysq::internal {

// The shared-directory file; null restores "/etc/korvex/share/share.dir".
void setSharedDirectoryFileForTesting(const char* path) noexcept;

// What the directory table loads as relocation library; null restores
// "libzurelocations.so.0".
void setRelocationLibraryForTesting(const char* path) noexcept;

} // namespace zusysq::internal
