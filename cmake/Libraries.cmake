# The program's libraries, one a folder, each with its sources listed and linked to what it
# needs: template -> SetupCtrls -> toolkit, SetupCtrls -> driver (privately: no header of the
# setup controls names the driver). Shared by the program's build and the fuzz build;
# SETTINGS_ROOT is the repository's root.
#
# Each library sees only its own folder and those of the libraries it links, through an
# include root of its own in the build tree: a link there to its folder. An include that
# points the wrong way between folders does not compile (tests/layering checks the rest).

# settings_library(name folder [QT] sources...): a static library of the folder's sources.
function(settings_library name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "QT" "" "")
    list(TRANSFORM arg_UNPARSED_ARGUMENTS PREPEND ${SETTINGS_ROOT}/${folder}/)
    if(arg_QT)
        qt_add_library(${name} STATIC ${arg_UNPARSED_ARGUMENTS})
    else()
        add_library(${name} STATIC ${arg_UNPARSED_ARGUMENTS})
    endif()
    set(root ${CMAKE_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${SETTINGS_ROOT}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${name} PUBLIC ${root})
endfunction()

settings_library(toolkit toolkit QT
    Anchors.cpp Anchors.h
    Application.cpp Application.h
    ButtonClick.cpp ButtonClick.h
    Colour.cpp Colour.h
    CommonProperties.cpp CommonProperties.h
    Component.cpp Component.h
    ControlProperties.cpp ControlProperties.h
    Dialogs.cpp Dialogs.h
    Event.h
    Fonts.cpp Fonts.h
    Jpeg.cpp Jpeg.h
    LayoutEvents.h
    LayoutLoader.cpp LayoutLoader.h
    LayoutParser.cpp LayoutParser.h
    LayoutValues.cpp LayoutValues.h
    Menu.cpp Menu.h
    MessageBox.cpp MessageBox.h
    OffscreenImage.cpp OffscreenImage.h
    Picture.cpp Picture.h
    Placement.cpp Placement.h
    Platform.cpp Platform.h
    Rounding.h
    Rtf.cpp Rtf.h
    SaveFile.cpp SaveFile.h
    Screen.cpp Screen.h
    SeamGuard.h
    StandardControls.cpp StandardControls.h
    Types.h
    WholeLineMemo.cpp WholeLineMemo.h
    WindowManager.cpp WindowManager.h
    WindowMessage.cpp WindowMessage.h
)
target_link_libraries(toolkit PUBLIC Qt6::Widgets PRIVATE Qt6::PrintSupport JPEG::JPEG)
# The window manager's name comes from the X server; without libxcb it is not asked.
find_package(X11)
if(TARGET X11::xcb)
    target_link_libraries(toolkit PRIVATE X11::xcb)
    target_compile_definitions(toolkit PRIVATE SETTINGS_HAVE_XCB)
endif()

# The card driver's binding needs no Qt.
settings_library(driver driver
    CardDriver.cpp CardDriver.h
)
target_link_libraries(driver PRIVATE ${CMAKE_DL_LIBS})

settings_library(SetupCtrls SetupCtrls QT
    Accessibility.cpp Accessibility.h
    BoardHighlight.cpp BoardHighlight.h BoardHighlightMenu.cpp BoardHighlightPopup.cpp
    BoardImage.cpp BoardImage.h
    ControlTypes.h
    DevicePixels.cpp DevicePixels.h
    FocusMark.cpp FocusMark.h
    JumperCaptions.cpp JumperCaptions.h
    Jumpers.cpp Jumpers.h
    PopupForm.cpp PopupForm.h
    RadioPanel.cpp RadioPanel.h
    RingRender.cpp RingRender.h
    SetupClasses.cpp SetupClasses.h
    SetupSupporter.cpp SetupSupporter.h
    SupportForms.cpp SupportForms.h
    SupportTexts.cpp SupportTexts.h
)
target_link_libraries(SetupCtrls PUBLIC toolkit PRIVATE driver)

# The card page: everything of template/ but the program's entry, so tests can build the
# page, with its layout and photograph embedded.
settings_library(page template QT
    CardRules.cpp CardRules.h
    CardSettings.cpp CardSettings.h
    CommandLine.cpp CommandLine.h
    JumperSheet.cpp JumperSheet.h
    MainForm.cpp MainForm.h
    PageSettings.cpp PageSettings.h
    SettingsActions.cpp SettingsActions.h
    SettingsFile.cpp SettingsFile.h
    SheetCommand.cpp SheetCommand.h
    SheetOutput.cpp SheetOutput.h
)
target_link_libraries(page PUBLIC SetupCtrls Qt6::PrintSupport PRIVATE Qt6::Svg)
qt_add_resources(page "page_resources" PREFIX "/" BASE ${SETTINGS_ROOT}/resources
                 FILES ${SETTINGS_ROOT}/resources/MainForm.layout ${SETTINGS_ROOT}/resources/board.jpg)
