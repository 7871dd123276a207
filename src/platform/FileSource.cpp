/*
 * Owns one open descriptor together with the identity its file had when taken over, and closes it
 * on destruction. Moves hand the descriptor over and leave -1 behind, which every close and check
 * skips.
 */
#include "platform/FileSource.h"

#include <unistd.h>
#include <utility>

namespace nimbral {

FileSource::FileSource(int fd, const FileIdentity& identity)
    : m_fd(fd)
    , m_identity(identity) {}

FileSource::FileSource(FileSource&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_identity(other.m_identity) {}

FileSource& FileSource::operator=(FileSource&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_identity = other.m_identity;
    }
    return *this;
}

FileSource::~FileSource() {
    if (m_fd >= 0) ::close(m_fd);
}

bool FileSource::unchanged() const {
    // A moved-from source holds -1 and never counts as unchanged.
    return m_fd >= 0 && FileIdentity::of(m_fd) == m_identity;
}

} // namespace nimbral
