#include "import/Gzip.h"

#include <zlib.h>

namespace nimbral::Gzip {

std::optional<QByteArray> inflate(const QByteArray& packed, qsizetype limit) {
    z_stream stream{};
    // 32 + 15: a gzip or zlib header, told apart by zlib, with the largest window.
    if (inflateInit2(&stream, 32 + 15) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    QByteArray out;
    char chunk[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        if (out.size() > limit) status = Z_MEM_ERROR;
        // No progress with input left means the stream ended early.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

} // namespace nimbral::Gzip
