/*
 * Makes arbitrary bytes fit for a one-line message: control bytes, malformed UTF-8 and invisible
 * characters become visible escapes. Shown and Quoted first shorten the text with Head, while
 * Escaped takes it whole. All three end in Escape, which asks PrintableCharacter at each position
 * how many bytes may be copied unchanged.
 */
#include "QuotedInput.h"

#include <cstdio>

namespace platform {
namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// Characters that show nothing, or reorder what follows, where a message
// quotes them: C1 controls, soft hyphen, zero-width and direction marks,
// separators, invisible operators, the byte-order mark.
bool Invisible(unsigned long point) {
  return (point >= 0x7f && point <= 0x9f) || point == 0xad ||
         (point >= 0x200b && point <= 0x200f) ||
         (point >= 0x2028 && point <= 0x202e) ||
         (point >= 0x2060 && point <= 0x206f) || point == 0xfeff ||
         (point >= 0xfff9 && point <= 0xfffb);
}

}  // namespace

std::string QuotedInput::Escape(std::string_view text, bool quotes) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    switch (c) {
      case '\n':
        out += "\\n";
        ++i;
        continue;
      case '\r':
        out += "\\r";
        ++i;
        continue;
      case '\t':
        out += "\\t";
        ++i;
        continue;
      case '\\':
        out += quotes ? "\\\\" : "\\";
        ++i;
        continue;
      case '"':
        out += quotes ? "\\\"" : "\"";
        ++i;
        continue;
      default: break;
    }
    const size_t length = PrintableCharacter(text.substr(i));
    if (length > 0) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    // Only one byte is consumed, so the rest of a refused sequence is examined afresh: U+200B,
    // three bytes long, comes out as \xe2\x80\x8b.
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x",
                  static_cast<unsigned char>(c));
    out += escaped;
    ++i;
  }
  return out;
}

// Returns the byte length of the character at the start of text, or 0 if it must be escaped. text
// must not be empty, which Escape's loop condition ensures.
size_t QuotedInput::PrintableCharacter(std::string_view text) {
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x20) return 0;
  if (lead < 0x80) return lead == 0x7f ? 0 : 1;
  size_t length = 0;
  unsigned long point = 0;
  unsigned long least = 0;  // below it, the sequence is overlong
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, point = lead & 0x1f, least = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, point = lead & 0x0f, least = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, point = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if (!IsContinuationByte(text[i])) return 0;
    // Each continuation byte adds six bits: e2 82 ac goes from 0x2 to 0x82 to 0x20ac.
    point = point << 6 | (static_cast<unsigned char>(text[i]) & 0x3f);
  }
  // Overlong forms such as e0 80 80 fall below least; surrogates and values past 0x10ffff are not
  // valid UTF-8 either.
  if (point < least || point > 0x10ffff ||
      (point >= 0xd800 && point <= 0xdfff) || Invisible(point)) {
    return 0;
  }
  return length;
}

// The first kMaxShown bytes, backed off to the start of a UTF-8 character.
std::string_view QuotedInput::Head(std::string_view text) {
  if (text.size() <= kMaxShown) return text;
  // text[end] is the first byte cut off, and exists because text is longer than the limit. If it
  // continues a character, that whole character is dropped.
  size_t end = kMaxShown;
  while (end > 0 && IsContinuationByte(text[end])) --end;
  return text.substr(0, end);
}

std::string QuotedInput::Shown(std::string_view text) {
  const std::string_view head = Head(text);
  // The limit counts input bytes, so escapes can make the result longer than kMaxShown.
  return Escape(head, false) + (head.size() < text.size() ? "..." : "");
}

std::string QuotedInput::Quoted(std::string_view text) {
  const std::string_view head = Head(text);
  return "\"" + Escape(head, true) +
         (head.size() < text.size() ? "...\"" : "\"");
}

std::string QuotedInput::Escaped(std::string_view text) {
  return Escape(text, false);
}

}  // namespace platform
