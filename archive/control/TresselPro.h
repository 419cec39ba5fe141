#pragma once
// The archive control, KVPro.TresselPro: properties with their rules and persistence, Compress,
// Files and Decompress, progress through the host's progress object, and the Completed event.

#include "container/ComponentClass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

class TresselPro : public container::Component<TresselPro> {
public:
    TresselPro();

    static const container::ComponentClass<TresselPro>& declaration();

    static constexpr std::string_view kVersion = "1.0f 1084";
    static constexpr int16_t kDefaultLevel = 512;
    static constexpr int32_t kWidthTwips = 285;
    static constexpr int32_t kHeightTwips = 255;

    // Lifecycle (the property exchange comes from the declaration).
    void resize() override;
    void paint(win::HDC dc, const win::RECT& bounds) override;
    std::vector<std::shared_ptr<container::PropertyPage>> propertyPages() override;

    // The properties with rules of their own; the others are plain fields (see the declaration).
    std::string destination() const;
    bool setDestination(const std::string& value);
    std::string extension() const;
    void setExtension(const std::string& value);
    int16_t level() const;
    void setLevel(int16_t value);

    // Methods.
    container::Variant compress();
    void files(int16_t entry);
    void decompress();

    // What the engines see of the control while they run.
    bool stopOperation() const { return stopOperation_; }
    bool web() const { return web_; }
    bool busy() const { return busy_; }
    void setBusy(bool busy) { busy_ = busy; }
    void setFinished() { finished_ = true; }
    void reportCompressProgress(double percent);
    void reportExpandProgress(double percent);
    void assignProgress(double percent);

    // The scrambling key in force, read from the library's setting when the instance was made.
    const std::string& scrambleKey() const { return key_; }

private:
    std::string archivePath() const;
    std::vector<std::string> splitSourceList();
    void compressOne(const std::string& path, bool& stopped);
    std::string buildEntryHeader(const std::string& path, const std::string& dataPath);
    void applyHeader(const std::string& header);
    void applyHeaderField(size_t number, std::string_view field);
    void setFilePropertiesFromHeader(std::string value);
    std::string unscramble(std::string_view text);
    std::string scramble(std::string_view text);

    int32_t maxFiles_ = 0;
    std::string destination_;
    container::ObjectRef progress_;
    // The dispatch identifier of the progress object's "Value", looked up once per object.
    std::weak_ptr<container::Dispatch> valueIdOwner_;
    container::DispId valueId_ = container::DISPID_UNKNOWN;
    bool compression_ = true;
    std::string sourceFile_;
    std::string outPutFile_;
    std::string password_;
    bool stopOperation_ = false;
    bool protected_ = false;
    std::string fileProperties_;
    bool useExtension_ = false;
    std::string extension_;
    bool usingClass_ = false;
    std::string decompressedFile_;
    bool web_ = false;
    int16_t level_ = kDefaultLevel;

    bool busy_ = false;
    bool finished_ = false;
    std::string storedPassword_;
    int16_t selectedEntry_ = 0;
    std::string signature_;
    std::vector<std::string> sourceList_;
    std::string key_;
};

} // namespace archive
