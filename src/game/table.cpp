// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/table.h"

namespace tovlets {

namespace {

// Not a continuation byte: a new character starts here.
bool startsCharacter(char c) {
    // The mask keeps the top two bits, which are 10 in a UTF-8 continuation byte: 0xA9 gives 0x80,
    // while the lead byte 0xC3 gives 0xC0 and "A" (0x41) gives 0x40.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

}  // namespace

std::string clipText(std::string text, int limit) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsCharacter(text[i])) {
            // Checked before counting, so a text of exactly limit characters stays whole. With
            // limit 1, the bytes C3 A9 61 are cut at i = 2, which keeps both bytes of the first
            // character.
            if (count >= limit) {
                text.resize(i);
                break;
            }
            ++count;
        }
    }
    return text;
}

int characterCount(const std::string& text) {
    int count = 0;
    for (const char c : text) count += startsCharacter(c) ? 1 : 0;
    return count;
}

Table::Table() {
    for (int p = 1; p <= kPositions; ++p) {
        Disk& d = disks_.at(slot(p));
        // The size has to be set here, since a Disk by itself starts at 0 by 0. Nothing is
        // announced: no observer can be attached yet.
        d.value = p;
        d.width = kDiskWidth;
        d.height = kDiskHeight;
    }
}

Disk& Table::editDisk(int position) {
    // Position 0 wraps to a huge index in slot, so at() throws instead of writing outside the
    // array.
    return disks_.at(slot(position));
}
Seat& Table::editSeat(int seat) {
    return seats_.at(static_cast<std::size_t>(seat));
}

// Every setter writes first and announces after, so the observer reads the
// new value.
void Table::changed(TablePart part, int index) {
    // Runs inside the setter, even when the value written equals the old one.
    if (observer_ != nullptr) observer_->tableChanged(part, index);
}

void Table::setDiskValue(int position, std::int32_t value) {
    editDisk(position).value = value;
    changed(TablePart::Disk, position);
}
void Table::setDiskState(int position, DiskState state) {
    editDisk(position).state = state;
    changed(TablePart::Disk, position);
}
void Table::setRevealed(int position, bool revealed) {
    editDisk(position).revealed = revealed;
    changed(TablePart::Disk, position);
}
void Table::setMood(int position, Mood mood) {
    editDisk(position).mood = mood;
    changed(TablePart::Disk, position);
}
void Table::setFaceShown(int position, bool shown) {
    editDisk(position).faceShown = shown;
    changed(TablePart::Disk, position);
}
void Table::setDiskShown(int position, bool shown) {
    editDisk(position).shown = shown;
    changed(TablePart::Disk, position);
}
void Table::setDiskShape(int position, DiskShape shape) {
    editDisk(position).shape = shape;
    changed(TablePart::Disk, position);
}
void Table::setDiskWidth(int position, int width) {
    editDisk(position).width = width;
    changed(TablePart::Disk, position);
}
void Table::setDiskHeight(int position, int height) {
    editDisk(position).height = height;
    changed(TablePart::Disk, position);
}

HandSeat Table::toldName(int index) const {
    const Seat& s = seat(index);
    const bool emptied = s.named && s.name.empty();
    // False when the deal already found the name emptied; handSeat_ then has no better name to
    // give. A seat unnamed at the deal passes, and is told as unnamed again.
    const bool dealtNamed = !(handSeat_.named && handSeat_.name.empty());
    if (index == handSeat_.seat && emptied && dealtNamed) return handSeat_;
    return {index, s.name, s.named};
}

void Table::setSeatName(int seat, const std::string& name) {
    Seat& s = editSeat(seat);
    s.name = name;
    // An empty name counts as named too; toldName relies on this to notice a name emptied during
    // the hand.
    s.named = true;
    changed(TablePart::Seat, seat);
}
void Table::setSeatShown(int seat, bool shown) {
    editSeat(seat).shown = shown;
    changed(TablePart::Seat, seat);
}
void Table::clearScores(int seat) {
    editSeat(seat).scores.clear();
    changed(TablePart::Seat, seat);
}
void Table::addScore(int seat, int score) {
    // The total is left alone, so the caller must set it as well: isSound rejects a seat whose
    // total is not the sum of its scores.
    editSeat(seat).scores.push_back(score);
    changed(TablePart::Seat, seat);
}
void Table::setTotal(int seat, std::int32_t total) {
    editSeat(seat).total = total;
    changed(TablePart::Seat, seat);
}
void Table::clearTotal(int seat) {
    // No total differs from a total of 0: isSound accepts none only while the seat has no scores.
    editSeat(seat).total.reset();
    changed(TablePart::Seat, seat);
}

void Table::setStatus(Status status) {
    status_ = status;
    changed(TablePart::Status, 0);
}
void Table::setComputerPlays(bool plays) {
    computerPlays_ = plays;
    changed(TablePart::ComputerPlays, 0);
}
void Table::setFirstFlip(bool first) {
    // While this is set, shownHand lets every hidden disk be flipped, whatever its state.
    firstFlip_ = first;
    changed(TablePart::FirstFlip, 0);
}

}  // namespace tovlets
