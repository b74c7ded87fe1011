#include "WavWriter.h"

#include <vector>

namespace platform {
namespace {

void Put16(std::vector<u8>& out, u32 value) {
  out.push_back(static_cast<u8>(value & 0xff));
  out.push_back(static_cast<u8>((value >> 8) & 0xff));
}

void Put32(std::vector<u8>& out, u32 value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

void PutTag(std::vector<u8>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

constexpr u32 kRate = 48000;
constexpr u32 kChannels = 2;
constexpr u32 kBytesPerFrame = 4;
constexpr u32 kHeaderBytes = 44;

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path) {
  Close();
  file = std::fopen(path.c_str(), "wb");
  dataBytes = 0;
  failed = false;
  if (!file) return false;
  return WriteHeader(0);
}

bool WavWriter::WriteHeader(u32 bytes) {
  std::vector<u8> header;
  PutTag(header, "RIFF");
  Put32(header, kHeaderBytes - 8 + bytes);
  PutTag(header, "WAVE");
  PutTag(header, "fmt ");
  Put32(header, 16);
  Put16(header, 1);  // PCM
  Put16(header, kChannels);
  Put32(header, kRate);
  Put32(header, kRate * kBytesPerFrame);
  Put16(header, kBytesPerFrame);
  Put16(header, 16);
  PutTag(header, "data");
  Put32(header, bytes);
  if (std::fwrite(header.data(), 1, header.size(), file) != header.size()) {
    failed = true;
  }
  return !failed;
}

void WavWriter::Append(const u32* frames, size_t count) {
  if (!file || count == 0) return;
  // Stop short of the 4 GiB a RIFF size can express.
  if (dataBytes + count * kBytesPerFrame > 0xffffffffull - kHeaderBytes) {
    failed = true;
    return;
  }
  std::vector<u8> bytes;
  bytes.reserve(count * kBytesPerFrame);
  for (size_t i = 0; i < count; ++i) {
    Put16(bytes, frames[i] >> 16);     // left
    Put16(bytes, frames[i] & 0xffff);  // right
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    failed = true;
  }
  dataBytes += static_cast<u32>(bytes.size());
}

bool WavWriter::Close() {
  if (!file) return !failed;
  if (std::fseek(file, 0, SEEK_SET) != 0 || !WriteHeader(dataBytes)) {
    failed = true;
  }
  if (std::fclose(file) != 0) failed = true;
  file = nullptr;
  return !failed;
}

}  // namespace platform
