#include "table.h"

namespace tovlets {

std::string clipText(std::string text) {
    constexpr int kLimit = 255;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) {  // not a continuation byte: a new character starts
            if (count == kLimit) {
                text.resize(i);
                break;
            }
            ++count;
        }
    }
    return text;
}

Table::Table() {
    for (int p = 1; p <= kPositions; ++p) {
        Disk& d = editDisk(p);
        d.Name = "tovlet" + std::to_string(p);
        d.Tag = p;
        d.Width = kDiskWidth;
        d.Height = kDiskHeight;
        numbers_.at(slot(p)) = TextLabel{p, std::to_string(p), false};
        faces_.at(slot(p)) = TextLabel{p, "J", true};
    }
    headers_[0] = TextLabel{0, "Computer", true};
    for (int seat = 0; seat < kSeats; ++seat) {
        if (seat > 0) headers_.at(seat) = TextLabel{0, "Player " + std::to_string(seat), true};
        lists_.at(seat) = ScoreList{seat, {}, true};
        totals_.at(seat) = TextLabel{0, "Total : ", true};
    }
    status_ = TextLabel{0, "Game Over", true};
}

void Table::setDiskColor(int p, TColor color) {
    editDisk(p).Color = color;
    changed(Element::Disk, p);
}
void Table::setDiskShape(int p, DiskShape shape) {
    editDisk(p).Shape = shape;
    changed(Element::Disk, p);
}
void Table::setDiskVisible(int p, bool visible) {
    editDisk(p).Visible = visible;
    changed(Element::Disk, p);
}
void Table::setDiskEnabled(int p, bool enabled) {
    editDisk(p).Enabled = enabled;
    changed(Element::Disk, p);
}
void Table::setDiskTag(int p, std::int32_t tag) {
    editDisk(p).Tag = tag;
    changed(Element::Disk, p);
}
void Table::setDiskWidth(int p, int width) {
    editDisk(p).Width = width;
    changed(Element::Disk, p);
}
void Table::setDiskHeight(int p, int height) {
    editDisk(p).Height = height;
    changed(Element::Disk, p);
}

void Table::setNumberTag(int p, std::int32_t tag) {
    numbers_.at(slot(p)).Tag = tag;
    changed(Element::Number, p);
}
void Table::setNumberCaption(int p, const std::string& caption) {
    numbers_.at(slot(p)).Caption = caption;
    changed(Element::Number, p);
}
void Table::setNumberVisible(int p, bool visible) {
    numbers_.at(slot(p)).Visible = visible;
    changed(Element::Number, p);
}

void Table::setFaceCaption(int p, const std::string& caption) {
    faces_.at(slot(p)).Caption = caption;
    changed(Element::Face, p);
}
void Table::setFaceVisible(int p, bool visible) {
    faces_.at(slot(p)).Visible = visible;
    changed(Element::Face, p);
}

void Table::setHeaderCaption(int seat, const std::string& caption) {
    headers_.at(seat).Caption = caption;
    changed(Element::SeatName, seat);
}
void Table::setHeaderVisible(int seat, bool visible) {
    headers_.at(seat).Visible = visible;
    changed(Element::SeatName, seat);
}

void Table::clearList(int seat) {
    lists_.at(seat).Items.clear();
    changed(Element::Scores, seat);
}
void Table::appendLine(int seat, const std::string& line) {
    lists_.at(seat).Items.push_back(line);
    changed(Element::Scores, seat);
}
void Table::setListVisible(int seat, bool visible) {
    lists_.at(seat).Visible = visible;
    changed(Element::Scores, seat);
}

void Table::setTotalCaption(int seat, const std::string& caption) {
    totals_.at(seat).Caption = caption;
    changed(Element::Total, seat);
}
void Table::setTotalVisible(int seat, bool visible) {
    totals_.at(seat).Visible = visible;
    changed(Element::Total, seat);
}

void Table::setStatus(const std::string& caption) {
    status_.Caption = caption;
    changed(Element::Status, 0);
}
void Table::setComputerPlays(bool checked) {
    computerPlays_ = checked;
    changed(Element::ComputerPlays, 0);
}

}  // namespace tovlets
