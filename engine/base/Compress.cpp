/*
 * Compresses and decompresses whole buffers through zlib, in its own or the GZip wrapper. Both
 * directions loop until zlib reports the end of the stream, offering input in slices and counting
 * in consumed what it really took. They report failure differently: deflate throws, while inflate
 * returns a result with an error text and no bytes.
 */
#include "engine/base/Compress.h"

#include <limits>
#include <stdexcept>

#include <fmt/core.h>
#include <zlib.h>

namespace vexa::compress {
namespace {

// zlib's window bits: 15 is the largest window; adding 16 asks for the GZip wrapper.
int windowBits(Format format) { return format == Format::Gzip ? 15 + 16 : 15; }

std::span<const std::uint8_t> asBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// zlib counts in unsigned int; feed larger inputs in slices.
constexpr std::size_t sliceLimit = std::numeric_limits<uInt>::max() / 2;

}  // namespace

std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> bytes, Format format, int level) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, windowBits(format), 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("compressor could not start");
    }
    std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 64);
    std::size_t consumed = 0;
    int status = Z_OK;
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    while (status != Z_STREAM_END) {
        std::size_t slice = std::min(bytes.size() - consumed, sliceLimit);
        z.next_in = const_cast<Bytef*>(bytes.data() + consumed);
        z.avail_in = static_cast<uInt>(slice);
        // Z_FINISH may go only with the final slice, since it tells zlib that no more input
        // follows. Empty input is final at once and still yields a valid stream.
        bool last = consumed + slice == bytes.size();
        if (z.avail_out == 0) {
            std::size_t used = out.size();
            out.resize(used * 2);
            // Growing the vector can move its storage, so the write pointer is rebuilt from the
            // bytes already used.
            z.next_out = out.data() + used;
            z.avail_out = static_cast<uInt>(out.size() - used);
        }
        status = ::deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        // avail_in now holds what zlib left unread; those bytes are offered again in the next
        // round.
        consumed += slice - z.avail_in;
        if (status == Z_STREAM_ERROR) break;
    }
    out.resize(z.total_out);
    // Released before the status check, so the throw below does not leak zlib's state.
    deflateEnd(&z);
    if (status != Z_STREAM_END) throw std::runtime_error("compressor failed");
    return out;
}

std::vector<std::uint8_t> deflate(std::string_view bytes, Format format, int level) {
    return deflate(asBytes(bytes), format, level);
}

Inflated inflate(std::span<const std::uint8_t> bytes, Format format, std::size_t maxSize) {
    Inflated result;
    z_stream z{};
    if (inflateInit2(&z, windowBits(format)) != Z_OK) {
        result.error = "decompressor could not start";
        return result;
    }
    std::vector<std::uint8_t>& out = result.bytes;
    std::uint8_t buffer[16384];
    std::size_t consumed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        std::size_t slice = std::min(bytes.size() - consumed, sliceLimit);
        z.next_in = const_cast<Bytef*>(bytes.data() + consumed);
        z.avail_in = static_cast<uInt>(slice);
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        status = ::inflate(&z, Z_NO_FLUSH);
        consumed += slice - z.avail_in;
        std::size_t produced = sizeof buffer - z.avail_out;
        // Z_BUF_ERROR is missing here because it means no progress was possible, not damage; it is
        // handled below as input that ended early.
        if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR ||
            status == Z_STREAM_ERROR) {
            // zlib may leave msg null.
            result.error = fmt::format("damaged data ({})", z.msg ? z.msg : "no detail");
            break;
        }
        // Checked before appending, so the result never exceeds maxSize. With a limit of 20000, a
        // second full 16384-byte buffer is refused, as 32768 is too much.
        if (out.size() + produced > maxSize) {
            result.error = fmt::format("data grows beyond {} bytes", maxSize);
            break;
        }
        out.insert(out.end(), buffer, buffer + produced);
        // The output buffer is empty at each call, so a lack of progress means that the input has
        // run out.
        if (status == Z_BUF_ERROR || (produced == 0 && consumed == bytes.size() && status != Z_STREAM_END)) {
            result.error = "data ends before the stream does";
            break;
        }
    }
    inflateEnd(&z);
    // Drops partial output, so a caller never sees bytes along with an error.
    if (!result.error.empty()) out.clear();
    return result;
}

Inflated inflate(std::string_view bytes, Format format, std::size_t maxSize) {
    return inflate(asBytes(bytes), format, maxSize);
}

}  // namespace vexa::compress
