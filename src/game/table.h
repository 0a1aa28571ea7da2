// The record of the table: every attribute of the table's controls that the
// rules read or write, under the names the game has always used. The window
// draws itself from this model; the rules read it back as they would read the
// controls, so there is no second copy of any of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tovlets {

// Colours as 0xRRGGBB. The rules compare them for exact equality.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x800000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x808000;
inline constexpr TColor clNavy = 0x000080;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clYellow = 0xFFFF00;

enum class DiskShape { Circle, Ellipse };

struct Disk {
    std::string Name;
    std::int32_t Tag = 0;
    TColor Color = clOlive;
    DiskShape Shape = DiskShape::Circle;
    bool Visible = true;
    bool Enabled = true;
    int Width = 0;
    int Height = 0;
};

struct TextLabel {
    std::int32_t Tag = 0;
    std::string Caption;
    bool Visible = true;
};

struct ScoreList {
    std::int32_t Tag = 0;
    std::vector<std::string> Items;
    bool Visible = true;
};

// Which control an announced change touched. The index is the position (1..5)
// for disks, number labels and faces, the seat (0..5) for the seat's column,
// and 0 for the status line and the check mark.
enum class Element { Disk, Number, Face, SeatName, Scores, Total, Status, ComputerPlays };

class TableObserver {
public:
    virtual ~TableObserver() = default;
    virtual void tableChanged(Element what, int index) = 0;
};

// Texts of the table are strings of at most 255 characters. Cuts at a code
// point boundary so that a long UTF-8 name never ends in half a character.
std::string clipText(std::string text);

class Table {
public:
    static constexpr int kPositions = 5;
    static constexpr int kSeats = 6;
    static constexpr int kDiskWidth = 129;
    static constexpr int kDiskHeight = 114;

    Table();  // the design state

    void setObserver(TableObserver* observer) { observer_ = observer; }

    // Positions are 1..5, seats 0..5; out-of-range indices are a programming error.
    const Disk& disk(int p) const { return disks_.at(slot(p)); }
    const TextLabel& numberLabel(int p) const { return numbers_.at(slot(p)); }
    const TextLabel& face(int p) const { return faces_.at(slot(p)); }
    const TextLabel& header(int seat) const { return headers_.at(seat); }
    const ScoreList& scoreList(int seat) const { return lists_.at(seat); }
    const TextLabel& totalLabel(int seat) const { return totals_.at(seat); }
    const TextLabel& status() const { return status_; }
    bool computerPlays() const { return computerPlays_; }

    void setDiskColor(int p, TColor color);
    void setDiskShape(int p, DiskShape shape);
    void setDiskVisible(int p, bool visible);
    void setDiskEnabled(int p, bool enabled);
    void setDiskTag(int p, std::int32_t tag);
    void setDiskWidth(int p, int width);
    void setDiskHeight(int p, int height);

    void setNumberTag(int p, std::int32_t tag);
    void setNumberCaption(int p, const std::string& caption);
    void setNumberVisible(int p, bool visible);

    void setFaceCaption(int p, const std::string& caption);
    void setFaceVisible(int p, bool visible);

    void setHeaderCaption(int seat, const std::string& caption);
    void setHeaderVisible(int seat, bool visible);

    void clearList(int seat);
    void appendLine(int seat, const std::string& line);
    void setListVisible(int seat, bool visible);

    void setTotalCaption(int seat, const std::string& caption);
    void setTotalVisible(int seat, bool visible);

    void setStatus(const std::string& caption);
    void setComputerPlays(bool checked);

private:
    static std::size_t slot(int p) { return static_cast<std::size_t>(p - 1); }
    void changed(Element what, int index) {
        if (observer_ != nullptr) observer_->tableChanged(what, index);
    }
    Disk& editDisk(int p) { return disks_.at(slot(p)); }

    std::array<Disk, kPositions> disks_;
    std::array<TextLabel, kPositions> numbers_;
    std::array<TextLabel, kPositions> faces_;
    std::array<TextLabel, kSeats> headers_;
    std::array<ScoreList, kSeats> lists_;
    std::array<TextLabel, kSeats> totals_;
    TextLabel status_;
    bool computerPlays_ = true;
    TableObserver* observer_ = nullptr;
};

}  // namespace tovlets
