/*
 * Serves libvorbisfile from a byte span through read, seek and tell callbacks that share one
 * cursor, `at`. The library holds this object's address from open until ov_clear, so the object
 * must not move and the bytes must outlive that time.
 */
#pragma once
// libvorbisfile reading an OGG Vorbis file from bytes in memory.

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

namespace engine {

struct VorbisMemory {
    std::span<const unsigned char> bytes;
    std::size_t at = 0;

    // Opens `file` on these bytes; true on success, after which ov_clear must follow.
    bool open(OggVorbis_File& file) {
        // With no close callback, ov_clear leaves the bytes to their owner.
        const ov_callbacks callbacks{&VorbisMemory::read, &VorbisMemory::seek, nullptr,
                                     &VorbisMemory::tell};
        return ov_open_callbacks(this, &file, nullptr, 0, callbacks) == 0;
    }

  private:
    static std::size_t read(void* out, std::size_t size, std::size_t count, void* source) {
        auto* m = static_cast<VorbisMemory*>(source);
        // `at` never exceeds the size, so the difference cannot wrap; at the end it is 0, which
        // the library takes as end of file.
        const std::size_t n = std::min(size * count, m->bytes.size() - m->at);
        if (n > 0) std::memcpy(out, m->bytes.data() + m->at, n);
        m->at += n;
        return size ? n / size : 0;
    }

    static int seek(void* source, ogg_int64_t offset, int whence) {
        auto* m = static_cast<VorbisMemory*>(source);
        const auto size = static_cast<ogg_int64_t>(m->bytes.size());
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                      : size;
        // Checked before adding, so a huge offset cannot overflow. With 100 bytes and `at` 30,
        // SEEK_CUR accepts -30 to 70; the end itself is a valid position.
        if (offset < -base || offset > size - base) return -1;
        m->at = static_cast<std::size_t>(base + offset);
        return 0;
    }

    static long tell(void* source) {
        return static_cast<long>(static_cast<VorbisMemory*>(source)->at);
    }
};

}  // namespace engine
