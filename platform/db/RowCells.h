#pragma once
// The cells of a record set, row after row, kept in blocks of a fixed
// size. A set that grows while it is read never moves the cells it holds,
// so a copy of a large table writes each cell's memory once, where one
// contiguous array would be copied and its memory faulted in again at
// every doubling.

#include "platform/value/Variant.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace qdb {

class RowCells {
public:
    std::size_t size() const { return m_size; }
    qv::Variant& operator[](std::size_t i) { return m_blocks[i >> BlockBits][i & Mask]; }
    const qv::Variant& operator[](std::size_t i) const { return m_blocks[i >> BlockBits][i & Mask]; }

    void push_back(qv::Variant&& value)
    {
        if ((m_size & Mask) == 0) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(BlockSize);
        }
        m_blocks.back().push_back(std::move(value));
        ++m_size;
    }
    template <class It>
    void append(It first, It last)
    {
        for (; first != last; ++first) push_back(qv::Variant(*first));
    }

private:
    static constexpr std::size_t BlockBits = 11;   // 2048 cells a block
    static constexpr std::size_t BlockSize = std::size_t(1) << BlockBits;
    static constexpr std::size_t Mask = BlockSize - 1;
    std::vector<std::vector<qv::Variant>> m_blocks;
    std::size_t m_size = 0;
};

} // namespace qdb
