# The painter's drawing code, compiled into the painter and into the skin tests.
set(TQ3_SKIN_PAINTER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AboutPanelPainter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundPainter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IconPainter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreviewPainter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PromptPainter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScaleMarkings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SetupArtPainter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinDrawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinFonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinGeometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinPainter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StripPainter.cpp)
