#include "store/HugePageRead.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <sys/mman.h>
#include <unistd.h>

namespace nimbral::HugePageRead {
namespace {

// Only whole pages inside the buffer are advised; the advice is a hint and its failure harmless.
void adviseHugePages(char* data, qsizetype size) {
    const auto pageSize = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr begin = (quintptr(data) + pageSize - 1) & ~(pageSize - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(pageSize - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace

std::optional<QByteArray> read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 size = file.size();
    QByteArray bytes;
    bytes.reserve(size + AtomicFile::readPadding);
    bytes.resize(size);
    adviseHugePages(bytes.data(), size);
    if (size > 0 && file.read(bytes.data(), size) != size) return std::nullopt;
    return bytes;
}

} // namespace nimbral::HugePageRead
