#pragma once
// JPEG pictures made by libjpeg-turbo for the decoder's tests and fuzz seeds: one flat colour,
// baseline or progressive, and a progressive one with its last scan repeated, as a hostile
// server would send a few kilobytes that hold thousands of scans.

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::test {

inline std::string jpegOfColour(int width, int height, unsigned char r, unsigned char g,
                                unsigned char b, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::string row;
    for (int x = 0; x < width; ++x)
        row += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = reinterpret_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return bytes;
}

// `jpeg` with its last scan (from its start-of-scan marker to the end-of-image marker) written
// `extra` more times.
inline std::string withRepeatedLastScan(const std::string& jpeg, int extra) {
    const std::size_t lastScan = jpeg.rfind("\xFF\xDA");
    const std::size_t end = jpeg.size() - 2;  // the end-of-image marker
    const std::string scan = jpeg.substr(lastScan, end - lastScan);
    std::string out = jpeg.substr(0, end);
    for (int i = 0; i < extra; ++i) out += scan;
    return out + "\xFF\xD9";
}

}  // namespace engine::test
