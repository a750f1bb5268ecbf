// Reading a HEIF file's boxes far enough to check the picture sizes they claim: the item table (iinf,
// iloc, iprp), grid and overlay headers, and HEVC sequence parameter sets.
#include "HeifContainer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "PictureLoader.h"
#include "WholePicture.h"

namespace kobaltix {

namespace {

// Thrown by the readers below when a box is shorter than its fields; becomes a PictureError.
struct Malformed {};
// Thrown when an item's data would lie beyond the end of the file or of idat.
struct DataEndsEarly {};

constexpr uint32_t FourCc(const char (&name)[5]) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(name[0])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 8) | static_cast<uint8_t>(name[3]);
}

// Big-endian fields of a box's payload, bounds-checked.
class FieldReader {
 public:
  FieldReader(const uint8_t* data, size_t size) : next_(data), end_(data + size) {}
  uint64_t Uint(size_t bytes) {
    if (bytes > Left()) throw Malformed{};
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value = (value << 8) | *next_++;
    return value;
  }
  uint32_t U8() { return static_cast<uint32_t>(Uint(1)); }
  uint32_t U16() { return static_cast<uint32_t>(Uint(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Uint(4)); }
  void Skip(uint64_t bytes) {
    if (bytes > Left()) throw Malformed{};
    next_ += bytes;
  }
  size_t Left() const { return static_cast<size_t>(end_ - next_); }
  const uint8_t* Here() const { return next_; }

 private:
  const uint8_t* next_;
  const uint8_t* end_;
};

struct Box {
  uint32_t Type = 0;
  const uint8_t* Data = nullptr;  // the payload, after the header
  size_t Size = 0;
};

// The boxes lying one after another in data. A size of 0 runs to the end, 1 is followed by a 64-bit size.
std::vector<Box> Children(const uint8_t* data, size_t size) {
  FieldReader reader(data, size);
  std::vector<Box> boxes;
  while (reader.Left() > 0) {
    uint64_t boxSize = reader.U32();
    const uint32_t type = reader.U32();
    uint64_t header = 8;
    if (boxSize == 1) {
      boxSize = reader.Uint(8);
      header = 16;
    } else if (boxSize == 0) {
      boxSize = header + reader.Left();
    }
    if (boxSize < header || boxSize - header > reader.Left()) throw Malformed{};
    boxes.push_back({type, reader.Here(), static_cast<size_t>(boxSize - header)});
    reader.Skip(boxSize - header);
  }
  return boxes;
}

struct Extent {
  uint64_t Offset = 0;
  uint64_t Length = 0;  // 0: to the end of the file (or of idat)
};

struct Item {
  uint32_t Type = 0;
  uint32_t ConstructionMethod = 0;  // 0: offsets into the file, 1: into idat
  std::vector<Extent> Extents;
  std::vector<uint32_t> Properties;  // indices into ipco, from 1
};

// An item's data, the extents one after another, read from the file or from idat.
class ItemData {
 public:
  ItemData(std::FILE* file, uint64_t fileSize, const Box& idat, const Item& item)
      : file_(file), fileSize_(fileSize), idat_(idat), item_(item) {}

  // Copies up to size bytes at the current position and moves past them; returns how many there were.
  size_t Read(uint8_t* out, size_t size) {
    size_t done = 0;
    while (done < size && NextExtent()) {
      const uint64_t n = std::min<uint64_t>(size - done, remaining_);
      if (item_.ConstructionMethod == 0) {
        if (fseeko(file_, static_cast<off_t>(position_), SEEK_SET) != 0 ||
            std::fread(out + done, 1, static_cast<size_t>(n), file_) != n) {
          return done;
        }
      } else {
        std::memcpy(out + done, idat_.Data + position_, static_cast<size_t>(n));
      }
      done += static_cast<size_t>(n);
      position_ += n;
      remaining_ -= n;
    }
    return done;
  }

  // Moves past up to bytes bytes; false when the data ends first.
  bool Skip(uint64_t bytes) {
    while (bytes > 0 && NextExtent()) {
      const uint64_t n = std::min(bytes, remaining_);
      position_ += n;
      remaining_ -= n;
      bytes -= n;
    }
    return bytes == 0;
  }

 private:
  // Makes the current extent one with bytes left; false at the end of the data. Every extent lies inside its
  // source: ReadLocations refuses any other.
  bool NextExtent() {
    while (remaining_ == 0) {
      if (next_ >= item_.Extents.size()) return false;
      const Extent& extent = item_.Extents[next_++];
      const uint64_t sourceSize = item_.ConstructionMethod == 0 ? fileSize_ : idat_.Size;
      position_ = extent.Offset;
      remaining_ = extent.Length == 0 ? sourceSize - extent.Offset : extent.Length;
    }
    return true;
  }

  std::FILE* file_;
  uint64_t fileSize_;
  Box idat_;
  const Item& item_;
  size_t next_ = 0;
  uint64_t position_ = 0;
  uint64_t remaining_ = 0;
};

// The bits of an HEVC NAL unit's payload after the emulation prevention bytes (00 00 03) are taken out.
class NalBits {
 public:
  explicit NalBits(const std::vector<uint8_t>& nal) {
    int zeros = 0;
    for (uint8_t byte : nal) {
      if (zeros >= 2 && byte == 3) {
        zeros = 0;
        continue;
      }
      zeros = byte == 0 ? zeros + 1 : 0;
      bytes_.push_back(byte);
    }
  }
  uint32_t Bits(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      if (position_ >= bytes_.size() * 8) throw Malformed{};
      value = (value << 1) | ((bytes_[position_ / 8] >> (7 - position_ % 8)) & 1u);
      ++position_;
    }
    return value;
  }
  void SkipBits(size_t count) {
    if (count > bytes_.size() * 8 - position_) throw Malformed{};
    position_ += count;
  }
  // Exp-Golomb ue(v); values past 32 bits do not occur in a valid stream.
  uint64_t Golomb() {
    int zeros = 0;
    while (Bits(1) == 0) {
      if (++zeros > 31) throw Malformed{};
    }
    return ((uint64_t{1} << zeros) - 1) + Bits(zeros);
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};

constexpr uint32_t SpsNalType = 33;

// The coded picture size of an HEVC sequence parameter set (a whole NAL unit, its 2-byte header first).
struct CodedSize {
  uint64_t Width = 0;
  uint64_t Height = 0;
};
CodedSize SpsSize(const std::vector<uint8_t>& nal) {
  NalBits bits(nal);
  bits.SkipBits(16);  // NAL unit header
  bits.SkipBits(4);   // sps_video_parameter_set_id
  const uint32_t maxSubLayersMinus1 = bits.Bits(3);
  bits.SkipBits(1);  // sps_temporal_id_nesting_flag
  // profile_tier_level: the general profile (88 bits) and level (8 bits), then per sub-layer flags.
  bits.SkipBits(96);
  bool profilePresent[8] = {};
  bool levelPresent[8] = {};
  for (uint32_t i = 0; i < maxSubLayersMinus1; ++i) {
    profilePresent[i] = bits.Bits(1) != 0;
    levelPresent[i] = bits.Bits(1) != 0;
  }
  if (maxSubLayersMinus1 > 0) bits.SkipBits(2 * (8 - maxSubLayersMinus1));
  for (uint32_t i = 0; i < maxSubLayersMinus1; ++i) {
    if (profilePresent[i]) bits.SkipBits(88);
    if (levelPresent[i]) bits.SkipBits(8);
  }
  bits.Golomb();                             // sps_seq_parameter_set_id
  if (bits.Golomb() == 3) bits.SkipBits(1);  // chroma_format_idc; 4:4:4 has separate_colour_plane_flag
  CodedSize size;
  size.Width = bits.Golomb();
  size.Height = bits.Golomb();
  return size;
}

uint32_t NalType(const std::vector<uint8_t>& nal) { return nal.empty() ? 64 : (nal[0] >> 1) & 0x3F; }

// Enough of a sequence parameter set to reach the picture size, whatever the sub-layers hold.
constexpr size_t SpsPrefixBytes = 256;

// Every box size and NAL unit walked in one file counts against this, so that a file of many tiny items or
// units sharing the same bytes cannot keep the check busy.
constexpr uint64_t MaxNalUnitsWalked = 1'000'000;

class ContainerCheck {
 public:
  explicit ContainerCheck(PictureFile& file) : path_(file.Path()), opened_(file) {}

  void Run() {
    if (!opened_.IsOpen()) FailPicture(path_, std::strerror(opened_.OpenError()));
    file_ = opened_.File();
    fileSize_ = static_cast<uint64_t>(opened_.Identity().Size);
    if (fileSize_ == 0) FailPicture(path_, "the file is empty");
    const std::vector<uint8_t> meta = ReadMetaBox();
    try {
      CheckItems(meta);
    } catch (const Malformed&) {
      FailPicture(path_, "not a readable HEIF file (its item tables are damaged)");
    } catch (const DataEndsEarly&) {
      FailPicture(path_, "the HEIF picture's data ends early");
    }
  }

 private:
  // The top-level boxes: ftyp first, then anything up to meta, whose payload is returned.
  std::vector<uint8_t> ReadMetaBox() {
    uint64_t offset = 0;
    for (int index = 0; offset + 8 <= fileSize_; ++index) {
      uint8_t header[16];
      if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0 || std::fread(header, 1, 8, file_) != 8) break;
      FieldReader fields(header, 8);
      uint64_t size = fields.U32();
      const uint32_t type = fields.U32();
      uint64_t headerSize = 8;
      if (size == 1) {
        if (std::fread(header + 8, 1, 8, file_) != 8) break;
        size = FieldReader(header + 8, 8).Uint(8);
        headerSize = 16;
      } else if (size == 0) {
        size = fileSize_ - offset;
      }
      if (index == 0 && type != FourCc("ftyp")) FailPicture(path_, "not a HEIF file (no ftyp box)");
      if (size < headerSize) break;
      if (type == FourCc("meta")) {
        if (size - headerSize > MaxHeifMetaBytes)
          FailPicture(path_, "not a readable HEIF file (its meta box is too large)");
        if (size > fileSize_ - offset) FailPicture(path_, "the HEIF data ends early (truncated)");
        std::vector<uint8_t> meta(static_cast<size_t>(size - headerSize));
        if (std::fread(meta.data(), 1, meta.size(), file_) != meta.size()) FailPicture(path_, std::strerror(errno));
        return meta;
      }
      if (size > fileSize_ - offset) break;
      offset += size;
    }
    if (offset == 0) FailPicture(path_, "not a HEIF file (no ftyp box)");
    FailPicture(path_, "not a readable HEIF file (no meta box, or the data ends early)");
  }

  void CheckItems(const std::vector<uint8_t>& meta) {
    FieldReader full(meta.data(), meta.size());
    full.Skip(4);  // version and flags
    std::map<uint32_t, Item> items;
    Box idat;
    std::vector<Box> properties;
    for (const Box& box : Children(full.Here(), full.Left())) {
      if (box.Type == FourCc("iinf")) ReadItemInfo(box, items);
      if (box.Type == FourCc("idat")) idat = box;
    }
    for (const Box& box : Children(full.Here(), full.Left())) {
      if (box.Type == FourCc("iloc")) ReadLocations(box, fileSize_, idat.Size, items);
      if (box.Type != FourCc("iprp")) continue;
      for (const Box& child : Children(box.Data, box.Size)) {
        if (child.Type == FourCc("ipco")) properties = Children(child.Data, child.Size);
      }
      for (const Box& child : Children(box.Data, box.Size)) {
        if (child.Type == FourCc("ipma")) ReadAssociations(child, items);
      }
    }
    for (const auto& [id, item] : items) {
      if (item.Type == FourCc("av01")) FailPicture(path_, "AV1-coded HEIF pictures are not supported");
      if (item.Type == FourCc("grid")) CheckDerivedSize(item, idat, 2);  // rows and columns
      if (item.Type == FourCc("iovl")) CheckDerivedSize(item, idat, 8);  // the canvas colour
      if (item.Type == FourCc("hvc1")) CheckHevcSize(item, idat, properties);
    }
  }

  static void ReadItemInfo(const Box& iinf, std::map<uint32_t, Item>& items) {
    FieldReader fields(iinf.Data, iinf.Size);
    const uint32_t version = fields.U8();
    fields.Skip(3);
    fields.Skip(version == 0 ? 2 : 4);  // entry count; the infe boxes that follow are what counts
    for (const Box& infe : Children(fields.Here(), fields.Left())) {
      if (infe.Type != FourCc("infe")) continue;
      FieldReader entry(infe.Data, infe.Size);
      const uint32_t entryVersion = entry.U8();
      entry.Skip(3);
      if (entryVersion < 2) continue;  // files and metadata, not images
      const auto id = static_cast<uint32_t>(entry.Uint(entryVersion == 2 ? 2 : 4));
      entry.Skip(2);  // item_protection_index
      items[id].Type = entry.U32();
    }
  }

  // Every extent, of any item, must lie inside the file or idat: libheif 1.15 sets aside the length an extent
  // claims before reading it, so a few bytes claiming gigabytes would cost gigabytes.
  static void ReadLocations(const Box& iloc, uint64_t fileSize, uint64_t idatSize, std::map<uint32_t, Item>& items) {
    FieldReader fields(iloc.Data, iloc.Size);
    const uint32_t version = fields.U8();
    if (version > 2) throw Malformed{};
    fields.Skip(3);
    const uint32_t sizes = fields.U16();
    const size_t offsetSize = sizes >> 12;
    const size_t lengthSize = (sizes >> 8) & 15;
    const size_t baseOffsetSize = (sizes >> 4) & 15;
    const size_t indexSize = version >= 1 ? sizes & 15 : 0;
    const uint32_t count = version < 2 ? fields.U16() : fields.U32();
    for (uint32_t i = 0; i < count; ++i) {
      const auto id = static_cast<uint32_t>(fields.Uint(version < 2 ? 2 : 4));
      uint32_t method = 0;
      if (version >= 1) method = fields.U16() & 15;
      fields.Skip(2);  // data_reference_index
      const uint64_t base = fields.Uint(baseOffsetSize);
      const uint32_t extentCount = fields.U16();
      std::vector<Extent> extents;
      for (uint32_t e = 0; e < extentCount; ++e) {
        fields.Skip(indexSize);
        const uint64_t offset = fields.Uint(offsetSize);
        const uint64_t length = fields.Uint(lengthSize);
        if (offset > UINT64_MAX - base) throw Malformed{};
        const uint64_t sourceSize = method == 0 ? fileSize : method == 1 ? idatSize : UINT64_MAX;
        if (base + offset > sourceSize || length > sourceSize - (base + offset)) throw DataEndsEarly{};
        extents.push_back({base + offset, length});
      }
      const auto found = items.find(id);
      if (found == items.end()) continue;
      found->second.ConstructionMethod = method;
      found->second.Extents = std::move(extents);
    }
  }

  static void ReadAssociations(const Box& ipma, std::map<uint32_t, Item>& items) {
    FieldReader fields(ipma.Data, ipma.Size);
    const uint32_t version = fields.U8();
    const uint32_t flags = static_cast<uint32_t>(fields.Uint(3));
    const uint32_t count = fields.U32();
    for (uint32_t i = 0; i < count; ++i) {
      const auto id = static_cast<uint32_t>(fields.Uint(version < 1 ? 2 : 4));
      const uint32_t associations = fields.U8();
      std::vector<uint32_t> indices;
      for (uint32_t a = 0; a < associations; ++a) {
        indices.push_back((flags & 1) != 0 ? fields.U16() & 0x7FFF : fields.U8() & 0x7F);
      }
      const auto found = items.find(id);
      if (found != items.end()) found->second.Properties = std::move(indices);
    }
  }

  // A grid or an overlay: version, flags (bit 0: 32-bit sizes), then sizeOffset bytes more of its own
  // fields before the output width and height.
  void CheckDerivedSize(const Item& item, const Box& idat, size_t sizeOffset) {
    if (item.ConstructionMethod > 1) FailPicture(path_, "not a readable HEIF file (an item stored in another item)");
    ItemData data(file_, fileSize_, idat, item);
    uint8_t head[24] = {};
    const size_t got = data.Read(head, 2 + sizeOffset + 8);
    if (got < 2) return;  // libheif refuses it as incomplete
    const size_t field = (head[1] & 1) != 0 ? 4 : 2;
    if (got < 2 + sizeOffset + 2 * field) return;
    FieldReader sizes(head + 2 + sizeOffset, 2 * field);
    const uint64_t width = sizes.Uint(field);
    const uint64_t height = sizes.Uint(field);
    CheckWholeDecodeSize(path_, static_cast<int64_t>(width), static_cast<int64_t>(height));
  }

  // The SPS units libde265 will see: those of the hvcC property, then any inside the item's data, which
  // libheif hands on in 4-byte length-prefixed units.
  void CheckHevcSize(const Item& item, const Box& idat, const std::vector<Box>& properties) {
    if (item.ConstructionMethod > 1) FailPicture(path_, "not a readable HEIF file (an item stored in another item)");
    for (uint32_t index : item.Properties) {
      if (index == 0 || index > properties.size() || properties[index - 1].Type != FourCc("hvcC")) continue;
      FieldReader hvcc(properties[index - 1].Data, properties[index - 1].Size);
      hvcc.Skip(22);
      const uint32_t arrays = hvcc.U8();
      for (uint32_t a = 0; a < arrays; ++a) {
        hvcc.Skip(1);  // completeness and NAL type; the unit's own header says what it is
        const uint32_t units = hvcc.U16();
        for (uint32_t u = 0; u < units; ++u) {
          const uint32_t length = hvcc.U16();
          const uint8_t* unit = hvcc.Here();
          hvcc.Skip(length);
          CountUnit();
          std::vector<uint8_t> nal(unit, unit + std::min<size_t>(length, SpsPrefixBytes));
          if (NalType(nal) == SpsNalType) CheckSps(nal);
        }
      }
    }
    ItemData data(file_, fileSize_, idat, item);
    uint8_t prefix[4];
    while (data.Read(prefix, 4) == 4) {
      CountUnit();
      const uint32_t length = FieldReader(prefix, 4).U32();
      std::vector<uint8_t> nal(std::min<size_t>(length, SpsPrefixBytes));
      const size_t got = data.Read(nal.data(), std::min<size_t>(nal.size(), 2));
      nal.resize(got);
      // A unit shorter than its two header bytes is no parameter set, whatever its one byte says.
      if (got == 2 && NalType(nal) == SpsNalType) {
        nal.resize(std::min<size_t>(length, SpsPrefixBytes));
        nal.resize(2 + data.Read(nal.data() + 2, nal.size() - 2));
        CheckSps(nal);
        if (!data.Skip(length - nal.size())) return;
      } else if (!data.Skip(length - got)) {
        return;
      }
    }
  }

  void CheckSps(const std::vector<uint8_t>& nal) {
    CodedSize size;
    try {
      size = SpsSize(nal);
    } catch (const Malformed&) {
    }
    if (size.Width == 0 || size.Height == 0) {
      FailPicture(path_, "not a readable HEIF picture (its HEVC parameter set is damaged)");
    }
    CheckWholeDecodeSize(path_, static_cast<int64_t>(size.Width), static_cast<int64_t>(size.Height));
  }

  void CountUnit() {
    if (++unitsWalked_ > MaxNalUnitsWalked) FailPicture(path_, "not a readable HEIF file (too many data units)");
  }

  const std::string& path_;
  PictureFile& opened_;
  std::FILE* file_ = nullptr;
  uint64_t fileSize_ = 0;
  uint64_t unitsWalked_ = 0;
};

}  // namespace

void CheckHeifContainer(PictureFile& file) { ContainerCheck(file).Run(); }

}  // namespace kobaltix
