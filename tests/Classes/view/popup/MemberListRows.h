// The rows of a member list as the alliance member list and the official-selection list lay them out, with the size
// each row must get, for the tests of both windows' row sizes.
#pragma once

#include "model/UnionInfoMember.h"

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/widgets/TableView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace testing_popup {

/// Fills `rows` with two rank groups' worth of rows and the odd rows a list may meet, and answers the size of
/// each row, then that of the index just past the end.
inline std::vector<engine::Size> fillMemberListRows(engine::Array* rows)
{
    auto entry = [](bool title, int32_t rank) {
        auto* member = new UnionInfoMember();
        member->autorelease();
        member->setIsTitle(title);
        member->setRank(rank);
        return member;
    };
    auto title = [&entry] { return entry(true, 4); };
    auto member = [&entry] { return entry(false, 4); };
    auto row = [](std::initializer_list<engine::Ref*> entries) { return engine::Array::create(entries); };
    struct Case {
        engine::Ref* row;
        engine::Size size;
    };
    const std::vector<Case> cases = {
        {row({title()}), {640, 70}},
        {row({member(), member()}), {640, 145}}, // the first row under a title
        {row({member()}), {640, 140}},
        {row({title()}), {640, 70}},
        {row({title()}), {640, 70}}, // a title under a closed group's title
        {row({member()}), {640, 145}},
        {row({member(), member(), member()}), {0, 0}},
        {row({entry(false, -99)}), {640, 390}}, // the notice row
        {row({}), {0, 0}},
        {member(), {0, 0}}, // no row at all
    };
    rows->removeAllObjects();
    std::vector<engine::Size> sizes;
    for (const Case& c : cases) {
        rows->addObject(c.row);
        sizes.push_back(c.size);
    }
    sizes.emplace_back(0, 0);
    return sizes;
}

/// Fills the list of `window` with those rows and expects each row, and the table's default row, at its size.
template <class Window>
void expectRowsSizedByTheMemberListRule(Window* window, engine::Array* rows)
{
    engine::TableView* table = window->getTableView();
    const std::vector<engine::Size> sizes = fillMemberListRows(rows);
    for (unsigned i = 0; i < sizes.size(); ++i) {
        const engine::Size size = window->tableCellSizeForIndex(table, i);
        EXPECT_EQ(size.width, sizes[i].width) << "row " << i;
        EXPECT_EQ(size.height, sizes[i].height) << "row " << i;
    }
    EXPECT_EQ(window->cellSizeForTable(table), engine::Size(640, 70));
}

} // namespace testing_popup
