#pragma once
// Vector drawing on an element, kept as an ordered list of commands that the renderer replays.
// Strokes grow command by command, so the renderer draws only what was appended since it last
// looked: it remembers generation() and commandCount() and replays from there.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/content/symbol.h"
#include "engine/display/geometry.h"

namespace engine {

struct GraphicsCommand {
    enum class Kind {
        LineStyle,       // thickness, color: round caps and joints from now on
        ClearLineStyle,  // lines drawn from now on are invisible
        MoveTo,          // x, y
        LineTo,          // x, y: a segment from the pen, with the current line style
        BeginFill,       // color
        Rect,            // x, y, w, h: filled with the open fill, outlined with the line style
        EndFill,
    };
    Kind kind = Kind::MoveTo;
    double x = 0, y = 0, w = 0, h = 0;
    double thickness = 0;
    Argb color = 0;
};

// Fills apply to rectangles only; lines are strokes. Lines drawn without a line style draw
// nothing and are not stored (the pen still moves), and a zero-length segment is not added, so
// that a stroke held still, or drawn after clear(), does not grow the list.
class Graphics {
  public:
    void lineStyle(double thickness, Argb color);
    void clearLineStyle();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void beginFill(Argb color);
    void drawRect(double x, double y, double w, double h);
    void endFill();
    // beginFill, drawRect, endFill in one.
    void fillRect(double x, double y, double w, double h, Argb color);
    // Removes every command, the line style and the fill; bumps generation().
    void clear();

    std::span<const GraphicsCommand> commands() const { return commands_; }
    std::size_t commandCount() const { return commands_.size(); }
    // Bumped by clear(): a renderer that saw another generation redraws from scratch.
    std::uint64_t generation() const { return generation_; }
    // Bumped by every change; equal revisions mean nothing changed.
    std::uint64_t revision() const { return revision_; }
    bool empty() const { return commands_.empty(); }
    // Bounds of what the commands draw in the element's coordinates, strokes with their half
    // thickness; empty when nothing visible has been drawn.
    Rect bounds() const { return bounds_; }
    bool hasLineStyle() const { return lineThickness_ > 0; }
    // What is drawn shows only inside `area` (element units), the region a layer can ever be
    // seen in, so that its raster is no larger; an empty area means anywhere. A new area bumps
    // generation(): the commands are drawn again within it, none is lost.
    void setVisibleArea(const Rect& area);
    const Rect& visibleArea() const { return visibleArea_; }

  private:
    void push(const GraphicsCommand& command);
    void grow(const Rect& r);

    std::vector<GraphicsCommand> commands_;
    std::uint64_t generation_ = 0;
    std::uint64_t revision_ = 0;
    Rect bounds_;
    Rect visibleArea_;
    double lineThickness_ = 0;
    Argb lineColor_ = 0;
    bool fillOpen_ = false;
    Point pen_;
    bool penStored_ = false;  // the last MoveTo/LineTo stored ends at pen_
};

}  // namespace engine
