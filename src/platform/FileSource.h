#pragma once

#include "platform/FileIdentity.h"

namespace nimbral {

// A file kept open for reading whose bytes are known, such as the one last written: another file
// can take ranges of it without holding them in memory. It stays readable after being renamed over
// or removed; a write into it meanwhile shows as a changed identity.
class FileSource {
public:
    // Takes over `fd`, which must be readable, with the identity its file has now.
    FileSource(int fd, const FileIdentity& identity);
    FileSource(FileSource&& other) noexcept;
    FileSource& operator=(FileSource&& other) noexcept;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    ~FileSource();

    int fd() const { return m_fd; }
    // Whether the file still holds the bytes it held when this was made.
    bool unchanged() const;

private:
    int m_fd;
    FileIdentity m_identity;
};

} // namespace nimbral
