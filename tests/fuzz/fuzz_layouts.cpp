// Layouts: the XML is parsed and the node tree built from it, headless, by the game's own loaders and the game's
// theme. An input whose first byte is odd is a theme instead, under which a small fixed layout is built.
#include "fuzz/support/FuzzSupport.h"

#include "Ext/GUI/LayoutLoader.h"

#include "engine/base/Geometry.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutTheme.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Node.h"

#include <string>

namespace {

/// The screen of the game's default window, in points.
const engine::Size kScreen{640, 1136};

/// One of each kind of node, in rows and columns, for a fuzzed theme to style.
constexpr std::string_view kFixedLayout = R"(<layout>
  <panel name="m_touchNode" style="dialog" at="50% 50%" size="560 auto">
    <column gap="16" pad="28">
      <label name="m_titleLabel" style="title" text="Title"/>
      <node name="m_infoList" size="100% 320"/>
      <row gap="24">
        <button name="m_cancelBtn" style="secondary" on="onCancelClick"/>
        <button name="m_okBtn" style="primary" on="onOkClick"/>
      </row>
    </column>
  </panel>
  <timeline name="FadeIn" next="Loop">
    <track node="m_touchNode" property="scale" keys="0:0.8 0.15:1" ease="back-out"/>
  </timeline>
</layout>)";

engine::LayoutTheme* gameTheme()
{
    static engine::RefPtr<engine::LayoutTheme> theme =
        engine::LayoutTheme::createFromFile(RV_FUZZ_SOURCE_DIR "/content/layouts/theme.xml");
    return theme.get();
}

void build(std::string_view layout, engine::LayoutTheme* theme)
{
    registerGameLayoutLoaders();
    engine::RefPtr<engine::LayoutReader> reader =
        engine::LayoutReader::create(engine::NodeLoaderLibrary::getInstance());
    reader->setTheme(theme);
    engine::RefPtr<engine::Node> root = reader->readNodeGraphFromText(layout, "Fuzz.xml", nullptr, kScreen);
    (void)root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    if (size == 0) {
        return 0;
    }
    const std::string_view rest = fuzz::text(data + 1, size - 1);
    std::string error;
    if ((data[0] & 1) != 0) {
        engine::RefPtr<engine::LayoutTheme> theme = engine::LayoutTheme::createFromText(rest, "theme.xml");
        if (theme) {
            build(kFixedLayout, theme.get());
        }
    } else if (engine::LayoutDocument::parse(rest, "Fuzz.xml", error)) {
        build(rest, gameTheme());
    }
    fuzz::endFrame();
    return 0;
}
