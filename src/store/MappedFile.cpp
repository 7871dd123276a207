#include "store/MappedFile.h"

#include <QFile>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbral {
namespace {

// Reserves zeroed pages for the file and its padding, then lays the file over their start: the
// rest of the file's last page reads as zeros, and so do the reserved pages behind it.
const char* mapPadded(int fd, size_t size, size_t length) {
    void* area = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) return nullptr;
    if (mmap(area, size, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd, 0) == MAP_FAILED) {
        munmap(area, length);
        return nullptr;
    }
    return static_cast<const char*>(area);
}

} // namespace

std::optional<MappedFile> MappedFile::open(const QString& path, qsizetype padding) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const char* data = nullptr;
    qsizetype size = 0;
    qsizetype length = 0;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        const auto pageSize = qsizetype(sysconf(_SC_PAGESIZE));
        size = qsizetype(info.st_size);
        length = (size + padding + pageSize - 1) / pageSize * pageSize;
        data = mapPadded(fd, size_t(size), size_t(length));
    }
    ::close(fd);
    if (!data) return std::nullopt;
    return MappedFile(data, size, length);
}

MappedFile::MappedFile(const char* data, qsizetype size, qsizetype capacity)
    : m_data(data)
    , m_size(size)
    , m_capacity(capacity) {}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(other.m_size)
    , m_capacity(other.m_capacity) {}

MappedFile::~MappedFile() {
    if (m_data) munmap(const_cast<char*>(m_data), size_t(m_capacity));
}

} // namespace nimbral
