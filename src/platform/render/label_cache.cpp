/*
 * Turns Text components into textures and keeps them, together with the fonts they need, until the
 * style changes or the label is forgotten. A lookup compares the stored inputs with the component
 * and, on a difference, stores the new ones and rasterises. Rasterising splits the text into
 * coloured runs, breaks these into lines of pieces, draws each piece on one surface and uploads
 * it. The textures belong to the SDL renderer passed in, so the cache must be destroyed before
 * that renderer.
 */
#include "platform/render/label_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>

#include "platform/log.h"
#include "platform/ui/graphic.h"

namespace sb {

namespace {

// Byte length of the UTF-8 sequence starting with c.
size_t utf8Len(unsigned char c) {
  // The top bits of the lead byte give the length: 110 means two bytes, 1110 three, 11110 four. A
  // stray continuation byte counts as one, so scanning moves forward even on malformed text.
  if (c < 0x80) return 1;
  if ((c >> 5) == 6) return 2;
  if ((c >> 4) == 14) return 3;
  if ((c >> 3) == 30) return 4;
  return 1;
}

// Ideographs and full-width forms may break anywhere.
bool breaksAnywhere(std::string_view ch) {
  unsigned char c = static_cast<unsigned char>(ch[0]);
  // Two-byte letters such as accented Latin or Cyrillic start below 0xE2 and stay inside words.
  // Four-byte characters pass the test too, so emoji can also break.
  return c >= 0xE2 && ch.size() >= 3;  // U+2000 and above (punctuation, CJK, full-width)
}

// Full-width closing punctuation never starts a line (a comma or full stop alone at the start of
// a line reads as an error in Chinese): it stays at the end of the line before, even a little
// past the box.
bool noLineStart(std::string_view tok) {
  static constexpr std::string_view kClosers[] = {"，", "。", "、", "；", "：", "！", "？", "）", "】",
                                                  "」", "』", "》", "〉", "…", "％"};
  for (std::string_view c : kClosers)
    if (tok == c) return true;
  return false;
}

// A stretch of one colour within a line; x is measured from the start of the line, so alignment
// can shift the whole line later.
struct Piece {
  std::string text;
  Color color;
  int x = 0, w = 0;
};
struct Line {
  std::vector<Piece> pieces;
  int w = 0;
};

int textWidth(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Lays the runs out in lines no wider than maxW (0: unlimited), breaking at spaces, around
// ideographs, and inside words that do not fit on a line of their own.
void layoutLines(TTF_Font* f, const std::vector<RichRun>& runs, int maxW, std::vector<Line>& lines) {
  // There is at least one line from the start, so lines.back() is valid and empty text yields one
  // empty line.
  lines.assign(1, Line{});
  auto append = [&](const std::string& tok, Color c) {
    Line& l = lines.back();
    int w = textWidth(f, tok);
    // Text of the same colour joins the previous piece and the whole piece is measured again,
    // because kerning can make the joined width differ from the sum. The line grows by the
    // difference: a piece going from 50 to 78 pixels adds 28.
    if (!l.pieces.empty() && l.pieces.back().color == c) {
      Piece& p = l.pieces.back();
      p.text += tok;
      int nw = textWidth(f, p.text);
      l.w += nw - p.w;
      p.w = nw;
    } else {
      l.pieces.push_back({tok, c, l.w, w});
      l.w += w;
    }
  };
  auto fits = [&](const std::string& tok) { return maxW <= 0 || lines.back().w + textWidth(f, tok) <= maxW; };
  auto newLine = [&] { lines.push_back(Line{}); };
  for (const RichRun& run : runs) {
    const std::string& s = run.text;
    size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        newLine();
        ++i;
        continue;
      }
      // Next token: one space, one ideograph, or a word.
      size_t len = utf8Len(static_cast<unsigned char>(s[i]));
      std::string tok;
      if (s[i] == ' ' || breaksAnywhere(std::string_view(s).substr(i, len))) {
        tok = s.substr(i, len);
        i += len;
      } else {
        // A word runs up to a space, a newline or a character that breaks anywhere, so Latin text
        // beside ideographs needs no space to be separated.
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\n') {
          size_t l = utf8Len(static_cast<unsigned char>(s[j]));
          if (breaksAnywhere(std::string_view(s).substr(j, l))) break;
          j += l;
        }
        tok = s.substr(i, j - i);
        i = j;
      }
      // This also drops spaces right after an explicit newline; the very first line keeps its
      // leading spaces.
      if (tok == " " && lines.back().pieces.empty() && lines.size() > 1) continue;  // no leading space after a wrap
      if (!fits(tok) && !lines.back().pieces.empty() && noLineStart(tok)) {
        append(tok, run.color);
        continue;
      }
      if (!fits(tok) && !lines.back().pieces.empty()) {
        // A space that does not fit vanishes without opening a line; the next word that does not
        // fit will do that.
        if (tok == " ") continue;
        newLine();
      }
      if (!fits(tok)) {
        // A word longer than the line: split it by characters.
        std::string part;
        // Characters gather in part until one more would overflow. With maxW 100 and characters 40
        // wide, "abcde" becomes "ab", "cd", "e". A single character wider than the line is still
        // accepted, or the loop would emit empty lines. The last part leaves its line open for the
        // next token.
        for (size_t k = 0; k < tok.size();) {
          size_t l = utf8Len(static_cast<unsigned char>(tok[k]));
          std::string next = part + tok.substr(k, l);
          if (!part.empty() && maxW > 0 && lines.back().w + textWidth(f, next) > maxW) {
            append(part, run.color);
            newLine();
            part = tok.substr(k, l);
          } else {
            part = next;
          }
          k += l;
        }
        if (!part.empty()) append(part, run.color);
        continue;
      }
      append(tok, run.color);
    }
  }
}

}  // namespace

std::vector<std::string> wrapTextLines(TTF_Font* font, const std::string& text, int maxW) {
  std::vector<Line> lines;
  layoutLines(font, {RichRun{text, Color::white()}}, maxW, lines);
  std::vector<std::string> out;
  for (const Line& l : lines) {
    std::string s;
    for (const Piece& p : l.pieces) s += p.text;
    out.push_back(s);
  }
  return out;
}

namespace {

SDL_Color labelSdlColor(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(clampf(v, 0, 1) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

LabelCache::LabelCache(SDL_Renderer* r, Resources& resources) : renderer_(r), resources_(resources) {
  // The font library may already be running; it is started only if it is not. After a failure
  // fontAt gives null and labels become empty placeholders.
  ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ttfReady_) log(std::string("text: the font library cannot start: ") + TTF_GetError());
}

LabelCache::~LabelCache() {
  for (auto& [k, e] : entries_)
    if (e.image.tex) SDL_DestroyTexture(e.image.tex);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

// The key must be built as in get(): component index in the high 32 bits, generation in the low
// 32.
void LabelCache::forget(uint64_t key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  if (it->second.image.tex) SDL_DestroyTexture(it->second.image.tex);
  entries_.erase(it);
}

std::string LabelCache::fontFile(std::string_view resource) {
  auto it = fontFiles_.find(resource);
  if (it != fontFiles_.end()) return it->second;
  std::string file;
  try {
    if (auto p = resources_.locate(resource, ResourceKind::Font)) file = *p;
  } catch (const std::exception& e) {
    log(std::string("text: ") + e.what());
  }
  if (file.empty()) log("text: missing font resource \"" + std::string(resource) + "\"");
  // A missing font is remembered as an empty name, so it is searched for and logged once.
  fontFiles_.emplace(std::string(resource), file);
  return file;
}

TTF_Font* LabelCache::fontAt(std::string_view resource, int px) {
  std::string file = fontFile(resource);
  if (file.empty() || !ttfReady_) return nullptr;
  // Keyed by file rather than resource name, so names that lead to the same file share a font at
  // each size.
  auto key = std::make_pair(file, px);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  try {
    // The font reads its file while it lives: the stream goes with it (closed with the font).
    f = TTF_OpenFontRW(resources_.open(resource, ResourceKind::Font), 1, px);
    if (!f) log("text: cannot open " + file + ": " + TTF_GetError());
  } catch (const std::exception& e) {
    log(std::string("text: ") + e.what());
  }
  // A failed open is stored as null as well, so it is not tried again for every label.
  fonts_.emplace(key, f);
  return f;
}

const LabelImage& LabelCache::get(const Text& t, float pxPerUnit, int pxBoxW) {
  uint64_t key = (static_cast<uint64_t>(t.id().index) << 32) | t.id().generation;
  // A new entry has no texture, which forces the first raster. The returned reference stays valid
  // while other labels are added, but forget() ends it.
  Entry& e = entries_[key];
  // Rounded to whole pixels, so tiny scale changes reuse the picture: size 32 at 1.5 pixels per
  // unit gives 48, and so does 1.505.
  int px = std::max(1, static_cast<int>(std::lround(t.fontSize * pxPerUnit)));
  uint32_t color = t.color.rgba8();
  if (e.image.tex && e.px == px && e.boxW == pxBoxW && e.color == color && e.rich == t.richText &&
      e.lineSpacing == t.lineSpacing && e.text == t.text && e.alignment == t.alignment && e.font == t.font)
    return e.image;
  e.text = t.text;
  e.alignment = t.alignment;
  e.font = t.font;
  e.px = px;
  e.boxW = pxBoxW;
  e.color = color;
  e.rich = t.richText;
  e.lineSpacing = t.lineSpacing;
  raster(t, e);
  return e.image;
}

void LabelCache::raster(const Text& t, Entry& e) {
  if (e.image.tex) SDL_DestroyTexture(e.image.tex);
  e.image = {};
  // Keep an empty placeholder so that an unchanged empty label is not redone.
  auto placeholder = [&] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    e.image.tex = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    e.image.w = e.image.h = 0;
  };
  // Empty text and an unavailable font both end in a transparent 1x1 texture with width 0. The
  // texture makes the next get() a hit, and the zero width tells the drawing code to skip it.
  TTF_Font* f = t.text.empty() ? nullptr : fontAt(t.font, e.px);
  if (!f) {
    placeholder();
    return;
  }
  ++rasters_;
  if (t.richText) {
    parseRichText(t.text, t.color, runs_);
  } else {
    runs_.clear();
    runs_.push_back({t.text, t.color});
  }
  std::vector<Line> lines;
  layoutLines(f, runs_, e.boxW, lines);
  int lineH = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(f) * t.lineSpacing)));
  int w = 1;
  for (const Line& l : lines) w = std::max(w, l.w);
  // The last line needs the full font height, not the line step: three lines with a step of 60 and
  // a font height of 50 make 170 pixels.
  int h = std::max(1, lineH * static_cast<int>(lines.size() - 1) + TTF_FontHeight(f));
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(canvas, nullptr, 0);
  const std::string& a = t.alignment;
  bool right = a.ends_with("Right"), centre = a.ends_with("Center");
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    // Lines align within the widest one, not within the box, which the drawing code handles. In a
    // 200 pixel picture a 120 pixel line starts at 80 for right and 40 for centre.
    int x0 = right ? w - l.w : centre ? (w - l.w) / 2 : 0;
    for (const Piece& p : l.pieces) {
      if (p.text.empty()) continue;
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, p.text.c_str(), labelSdlColor(p.color));
      if (!glyphs) continue;
      // Copies the glyphs' alpha unchanged. Blending them onto the transparent canvas here would
      // apply their soft edges twice once the label itself is blended.
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
      SDL_Rect dst{x0 + p.x, static_cast<int>(li) * lineH, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, canvas, &dst);
      SDL_FreeSurface(glyphs);
    }
  }
  e.image.tex = SDL_CreateTextureFromSurface(renderer_, canvas);
  if (e.image.tex) SDL_SetTextureBlendMode(e.image.tex, SDL_BLENDMODE_BLEND);
  e.image.w = w;
  e.image.h = h;
  SDL_FreeSurface(canvas);
}

}  // namespace sb
