/*
 * Encodes interleaved float samples into an in-memory Ogg Vorbis stream. It sets up the VBR
 * encoder and flushes the three header packets so they sit on their own pages. It then feeds the
 * samples in chunks of up to 1024 frames, draining finished blocks and packets after each chunk,
 * and ends the stream with a zero-length write. Pages are appended to the output as they come, and
 * all library state is cleared before returning.
 */
#pragma once
// Ogg Vorbis encoding of interleaved float samples (-1..1) into memory.
// Header-only so the sound generator, the audio tests and the mixer
// benchmark share it.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// quality: libvorbis VBR quality, -0.1 .. 1.0. Empty on failure.
inline std::vector<uint8_t> EncodeOgg(const float* samples, int frames, int channels, int rate, float quality) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // A nonzero return is a failure. Only vi has been set up at this point, so only it is cleared,
  // and the caller gets an empty vector.
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);  // a fixed serial keeps the output reproducible

  ogg_page page;
  auto writePage = [&out, &page] {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &page)) writePage();

  int done = 0;
  bool finished = false;
  while (!finished) {
    // The sample count shrinks to zero once every frame is consumed, which takes the end-of-stream
    // branch. For example, 2500 frames give chunks of 1024, 1024 and 452, then the end call.
    const int n = std::min(1024, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, n);
      // De-interleaves the input: frame done+i of channel c sits at (done+i)*channels+c, while
      // libvorbis wants one array per channel.
      for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i) buffer[c][i] = samples[static_cast<size_t>(done + i) * channels + c];
      vorbis_analysis_wrote(&vd, n);
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
      finished = true;
    }
    // Drains every block that is ready so far. The last blocks only appear after the zero-length
    // end-of-stream write.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        // pageout only emits full pages, so whatever is left is written by the flush after the
        // loop.
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) writePage();
      }
    }
  }
  while (ogg_stream_flush(&os, &page)) writePage();
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}
