#pragma once

#include <QString>
#include <optional>

namespace nimbral {

// A whole file mapped read-only, followed by zeroed bytes a parser may read past its end. The pages
// come straight from the page cache: for a large file this is many times cheaper than reading it
// into memory of our own, which must be faulted in page by page. A mapping shows the file as it
// stands, so it is meant to be held only while one decoding runs.
class MappedFile {
public:
    // Nothing when the file cannot be opened, is not a regular file, is empty or cannot be mapped.
    static std::optional<MappedFile> open(const QString& path, qsizetype padding);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&&) = delete;
    ~MappedFile();

    const char* data() const { return m_data; }
    qsizetype size() const { return m_size; }
    // The file's bytes and the zeroed bytes behind them.
    qsizetype capacity() const { return m_capacity; }

private:
    MappedFile(const char* data, qsizetype size, qsizetype capacity);

    const char* m_data;
    qsizetype m_size;
    qsizetype m_capacity;
};

} // namespace nimbral
