#pragma once
// The engine's exported functions, listed once. Each row: whether the engine defines and exports the
// function (1) or only declares it (0), its result, its name and its parameters. Kadrix.h declares
// every row; the host's table of function pointers and the test that resolves every exported name are
// made from the same rows. Handles are pointer-sized (KxHandle), texts zero-terminated UTF-16 (KxChar).
// Families not built yet keep their declared parameters until they are; their builders confirm them.

#define KX_FUNCTIONS(X)                                                                                                \
    X(1, int, kxIndicCreate, (int a, int b))                                                                           \
    X(1, int, kxIndicDestroy, (void))                                                                                  \
    X(1, int, kxIndicSetPos, (int position))                                                                           \
    X(1, int, kxIndicSetRange, (int minimum, int maximum))                                                             \
    X(1, int, kxIndicSetText, (const KxChar* text))                                                                    \
    X(1, int, kxIndicStep, (void))                                                                                     \
    X(1, int, kxInitialize, (void))                                                                                    \
    X(1, int, kxUninitialize, (int writeFiles))                                                                        \
    X(1, int, kxEcwBindReader, (const KxChar* folder))                                                                 \
    X(1, KxHandle, kxAddFontRes, (KxHandle moduleHandle, int resourceNumber, const KxChar* fontName))                  \
    X(1, KxHandle, kxAddFontFile, (const KxChar* path, const KxChar* fontName))                                        \
    X(1, KxHandle, kxAddFontBin, (const void* image, const KxChar* fontName))                                          \
    X(1, int, kxStrFileLoad, (const KxChar* fileName))                                                                 \
    X(1, int, kxStrAdd, (const KxChar* key, const KxChar* englishText))                                                \
    X(1, int, kxStrSet, (const KxChar* key, const KxChar* text))                                                       \
    X(1, const KxChar*, kxStrGet, (const KxChar* key))                                                                 \
    X(1, int, kxStrFileSave, (const KxChar* fileName, const KxChar* languageName, int keysOnly))                       \
    X(1, int, kxPropGetBool, (KxHandle object, int identifier))                                                        \
    X(1, int, kxPropGetInt, (KxHandle object, int identifier))                                                         \
    X(1, double, kxPropGetFloat, (KxHandle object, int identifier))                                                    \
    X(1, const KxChar*, kxPropGetStr, (KxHandle object, int identifier))                                               \
    X(1, KxHandle, kxPropGetHandle, (KxHandle object, int identifier))                                                 \
    X(1, int, kxPropPutBool, (KxHandle object, int identifier, int value))                                             \
    X(1, int, kxPropPutInt, (KxHandle object, int identifier, int value))                                              \
    X(1, int, kxPropPutFloat, (KxHandle object, int identifier, double value))                                         \
    X(1, int, kxPropPutStr, (KxHandle object, int identifier, const KxChar* text))                                     \
    X(1, int, kxPropPutHandle, (KxHandle object, int identifier, KxHandle value))                                      \
    X(1, int, kxPropGetStrA, (KxHandle object, int identifier, char* buffer, int bufferSize))                          \
    X(1, KxHandle, kxCreateDrawing, (void))                                                                            \
    X(1, int, kxDeleteDrawing, (KxHandle drawing))                                                                     \
    X(1, int, kxDrwNew, (KxHandle drawing, const KxChar* fileName, KxHandle drawingWindow))                            \
    X(1, int, kxDrwLoad, (KxHandle drawing, const KxChar* fileName, KxHandle parentWindow, KxHandle drawingWindow))    \
    X(1, int, kxDrwInsert, (KxHandle drawing, const KxChar* fileName, int blockMode, KxHandle parentWindow))           \
    X(1, int, kxDrwSave, (KxHandle drawing, const KxChar* fileName, int backup, KxHandle parentWindow))                \
    X(1, int, kxDrwPurge, (KxHandle drawing))                                                                          \
    X(1, int, kxDrwRegenViews, (KxHandle drawing, KxHandle entity))                                                    \
    X(1, KxHandle, kxDrwAddLayer,                                                                                      \
      (KxHandle drawing, const KxChar* name, const KxChar* colour, KxHandle linetype, int lineweight))                 \
    X(1, KxHandle, kxDrwAddTextStyle, (KxHandle drawing, const KxChar* name, const KxChar* fontFileName))              \
    X(1, KxHandle, kxDrwAddBlock, (KxHandle drawing, const KxChar* name, double baseX, double baseY))                  \
    X(1, KxHandle, kxDrwAddBlockFile,                                                                                  \
      (KxHandle drawing, const KxChar* blockName, const KxChar* fileName, int blockMode, KxHandle parentWindow))       \
    X(1, int, kxDrwDeleteObject, (KxHandle drawing, KxHandle tableRecord))                                             \
    X(1, KxHandle, kxDrwGetFirstObject, (KxHandle drawing, int tableKind))                                             \
    X(1, KxHandle, kxDrwGetNextObject, (KxHandle drawing, KxHandle tableRecord))                                       \
    X(1, KxHandle, kxDrwGetObjectByName, (KxHandle drawing, int tableKind, const KxChar* name))                        \
    X(1, int, kxDrwCountObjects, (KxHandle drawing, int tableKind))                                                    \
    X(1, KxHandle, kxDrwGetEntByID, (KxHandle drawing, int identifier))                                                \
    X(1, int, kxDrwNewT,                                                                                               \
      (KxHandle drawing, const KxChar* fileName, const KxChar* templateName, KxHandle drawingWindow))                  \
    X(1, int, kxDrwLoadMem, (KxHandle drawing, const void* memory, KxHandle drawingWindow))                            \
    X(1, int, kxDrwSaveMem, (KxHandle drawing, void* buffer, int bufferSize))                                          \
    X(1, int, kxDrwSaveExploded, (KxHandle drawing, const KxChar* fileName, int backup, KxHandle parentWindow))        \
    X(1, int, kxDrwSortObjects, (KxHandle drawing, int tableKind))                                                     \
    X(1, int, kxDrwClearXData, (KxHandle drawing, int tableKind, int unused))                                          \
    X(1, int, kxDrwResolveBlocks, (KxHandle drawing, int unused))                                                      \
    X(1, KxHandle, kxDrwAddLinetype, (KxHandle drawing, const KxChar* name, const KxChar* definitionText))             \
    X(1, KxHandle, kxDrwAddLinetypeF,                                                                                  \
      (KxHandle drawing, const KxChar* name, const KxChar* fileName, const KxChar* definitionName))                    \
    X(1, KxHandle, kxDrwAddDimStyle, (KxHandle drawing, const KxChar* name))                                           \
    X(1, KxHandle, kxDrwAddMlineStyle, (KxHandle drawing, const KxChar* name))                                         \
    X(1, KxHandle, kxDrwAddImage, (KxHandle drawing, const KxChar* recordName, const KxChar* imageFileName))           \
    X(1, KxHandle, kxDrwAddImage2,                                                                                     \
      (KxHandle drawing, const KxChar* recordName, int width, int height, int bitsPerPixel))                           \
    X(1, KxHandle, kxDrwAddBlockFromFile,                                                                              \
      (KxHandle drawing, const KxChar* blockName, const KxChar* fileName, int blockMode, KxHandle parentWindow))       \
    X(1, KxHandle, kxDrwAddBlockFromDrw,                                                                               \
      (KxHandle drawing, const KxChar* blockName, KxHandle sourceDrawing, int blockMode, KxHandle parentWindow))       \
    X(1, KxHandle, kxDrwAddViewPaper,                                                                                  \
      (KxHandle drawing, const KxChar* layoutName, int paperSizeCode, int landscape, double paperWidth,                \
       double paperHeight))                                                                                            \
    X(1, int, kxDrwDeleteUnusedObjects, (KxHandle drawing, int tableKind))                                             \
    X(1, KxHandle, kxDrwGetObjectByID, (KxHandle drawing, int tableKind, int identifier))                              \
    X(1, KxHandle, kxDrwGetObjectByIDH, (KxHandle drawing, int tableKind, const KxChar* identifier))                   \
    X(1, KxHandle, kxDrwGetViewByBlock, (KxHandle drawing, KxHandle block))                                            \
    X(1, KxHandle, kxDrwGetEntByIDH, (KxHandle drawing, const KxChar* identifier))                                     \
    X(1, KxHandle, kxDrwGetEntByKey, (KxHandle drawing, int key))                                                      \
    X(1, int, kxViewRegen, (KxHandle view, KxHandle entity))                                                           \
    X(1, int, kxViewGetEntsByRect,                                                                                     \
      (KxHandle view, double x1, double y1, double x2, double y2, int crossingFlag, int maximumCount))                 \
    X(1, KxHandle, kxViewGetEntity, (int index))                                                                       \
    X(1, int, kxViewSetRect, (KxHandle view, double centreX, double centreY, double width, double height))             \
    X(1, int, kxViewSetRect2, (KxHandle view, double x1, double y1, double x2, double y2))                             \
    X(1, int, kxViewSetLimits, (KxHandle view, double x1, double y1, double x2, double y2))                            \
    X(1, int, kxViewSetGrid, (KxHandle view, double stepX, double stepY, double originX, double originY))              \
    X(1, int, kxViewSetPaperSize, (KxHandle view, int sizeCode, int landscapeFlag, double width, double height))       \
    X(1, KxHandle, kxViewGetEntByPoint, (KxHandle view, double x, double y, int halfSize, int flags))                  \
    X(1, int, kxViewRasterize,                                                                                         \
      (KxHandle view, const KxChar* fileName, double x1, double y1, double x2, double y2, double pixelsPerUnit))       \
    X(1, int, kxViewRasterizeMem,                                                                                      \
      (KxHandle view, void* buffer, int bufferSize, double x1, double y1, double x2, double y2, double pixelsPerUnit)) \
    X(1, int, kxViewDrawMarker, (KxHandle view, double x, double y))                                                   \
    X(1, int, kxViewDrawLine, (KxHandle view, double x1, double y1, double x2, double y2))                             \
    X(1, int, kxViewDrawXline, (KxHandle view, double x, double y, double directionX, double directionY, int rayFlag)) \
    X(1, int, kxViewDrawRect, (KxHandle view, double x1, double y1, double x2, double y2))                             \
    X(1, int, kxViewPrint,                                                                                             \
      (KxHandle view, KxHandle deviceContext, double x1, double y1, double x2, double y2, double scale,                \
       double offsetX, double offsetY))                                                                                \
    X(1, int, kxMLStyleAddLine, (KxHandle style, double offset, const KxChar* colour, KxHandle linetype))              \
    X(1, int, kxMLStyleDelLine, (KxHandle style, int lineIndex))                                                       \
    X(1, int, kxMLStyleSortLines, (KxHandle style))                                                                    \
    X(1, int, kxImageSetPixelRGB, (KxHandle image, int x, int y, int red, int green, int blue))                        \
    X(1, int, kxImageSetPixelI, (KxHandle image, int x, int y, int paletteIndex))                                      \
    X(1, int, kxImageGetPixelRGB, (KxHandle image, int x, int y, int* red, int* green, int* blue))                     \
    X(1, int, kxImageGetPixelI, (KxHandle image, int x, int y, int* paletteIndex))                                     \
    X(1, int, kxImageSetPalColor, (KxHandle image, int paletteIndex, int red, int green, int blue))                    \
    X(1, int, kxImageGetPalColor, (KxHandle image, int paletteIndex, int* red, int* green, int* blue))                 \
    X(1, int, kxImageSetTranColor, (KxHandle image, int transparencyFlag, int red, int green, int blue))               \
    X(1, int, kxImageResize, (KxHandle image, int width, int height))                                                  \
    X(1, int, kxLayerClear, (KxHandle layer, KxHandle block))                                                          \
    X(1, int, kxBlockClear, (KxHandle block, KxHandle layer))                                                          \
    X(1, int, kxBlockPurge, (KxHandle block))                                                                          \
    X(1, int, kxBlockUndoStep, (KxHandle block, int openFlag))                                                         \
    X(1, int, kxLayerUndoKeep, (KxHandle layer, KxHandle block))                                                       \
    X(1, KxHandle, kxBlockAddPoint, (KxHandle block, double x, double y))                                              \
    X(1, KxHandle, kxBlockAddPolyline, (KxHandle block, int fitType, int closedFlag, int filledFlag))                  \
    X(1, KxHandle, kxBlockAddRect,                                                                                     \
      (KxHandle block, double centreX, double centreY, double width, double height, double angle, int filledFlag))     \
    X(1, KxHandle, kxBlockAddText, (KxHandle block, const KxChar* text, double x, double y))                           \
    X(1, KxHandle, kxBlockAddBlockRef,                                                                                 \
      (KxHandle block, KxHandle blockToInsert, double x, double y, double scale, double angle))                        \
    X(1, KxHandle, kxBlockAddHatch,                                                                                    \
      (KxHandle block, const KxChar* patternFile, const KxChar* patternName, double scale, double angle))              \
    X(1, KxHandle, kxBlockAddClone, (KxHandle block, KxHandle entity))                                                 \
    X(1, KxHandle, kxBlockGetFirstEnt, (KxHandle block))                                                               \
    X(1, KxHandle, kxBlockGetNextEnt, (KxHandle block, KxHandle entity))                                               \
    X(1, int, kxBlockCountLayerEnts, (KxHandle block, int layerCount, const KxHandle* layers, int* counts))            \
    X(1, int, kxBlockSelectEnt, (KxHandle block, KxHandle entity, int selectFlag))                                     \
    X(1, KxHandle, kxBlockGetFirstSel, (KxHandle block))                                                               \
    X(1, KxHandle, kxBlockGetNextSel, (KxHandle block))                                                                \
    X(1, int, kxBlockSortEnts, (KxHandle block, int byLayerFlag))                                                      \
    X(1, KxHandle, kxBlockAddPoint2, (KxHandle block, double x, double y, int pointMode, double pointSize))            \
    X(1, KxHandle, kxBlockAddXline, (KxHandle block, double x, double y, double angle, int rayFlag))                   \
    X(1, KxHandle, kxBlockAddXline2P, (KxHandle block, double x1, double y1, double x2, double y2, int rayFlag))       \
    X(1, KxHandle, kxBlockAddLine, (KxHandle block, double x1, double y1, double x2, double y2))                       \
    X(1, KxHandle, kxBlockAddLineDir, (KxHandle block, double x, double y, double angle, double length))               \
    X(1, KxHandle, kxBlockAddLineTan, (KxHandle block, KxHandle first, KxHandle second, int variant))                  \
    X(1, KxHandle, kxBlockAddSpline, (KxHandle block, int count, int fit))                                             \
    X(1, KxHandle, kxBlockAddMline, (KxHandle block, int fitType, int closedFlag))                                     \
    X(1, KxHandle, kxBlockAddRect2,                                                                                    \
      (KxHandle block, double cornerX, double cornerY, double width, double height, double cornerRadius,               \
       int filledFlag))                                                                                                \
    X(1, KxHandle, kxBlockAddCircle, (KxHandle block, double centreX, double centreY, double radius, int filledFlag))  \
    X(1, KxHandle, kxBlockAddArc,                                                                                      \
      (KxHandle block, double centreX, double centreY, double radius, double startAngle, double arcAngle))             \
    X(1, KxHandle, kxBlockAddArc3P,                                                                                    \
      (KxHandle block, double x1, double y1, double x2, double y2, double x3, double y3))                              \
    X(1, KxHandle, kxBlockAddEllipse,                                                                                  \
      (KxHandle block, double centreX, double centreY, double firstRadius, double secondRadius, double rotation,       \
       double startAngle, double arcAngle))                                                                            \
    X(1, KxHandle, kxBlockAddText2,                                                                                    \
      (KxHandle block, const KxChar* text, double x, double y, int alignment, double height, double widthFactor,       \
       double angle, double obliqueAngle))                                                                             \
    X(1, KxHandle, kxBlockAddTextWin, (KxHandle block, const KxChar* text, double x, double y))                        \
    X(1, KxHandle, kxBlockAddTextWin2,                                                                                 \
      (KxHandle block, const KxChar* text, double x, double y, int alignment, double height, double widthFactor,       \
       double angle, double obliqueAngle))                                                                             \
    X(1, KxHandle, kxBlockAddMText,                                                                                    \
      (KxHandle block, const KxChar* text, double x, double y, double wordWrapWidth, int alignment, double angle,      \
       double height, double widthFactor))                                                                             \
    X(1, KxHandle, kxBlockAddArcText,                                                                                  \
      (KxHandle block, const KxChar* text, double centreX, double centreY, double radius, double positionAngle,        \
       int directionFlag, double height, double widthFactor, int alignment))                                           \
    X(1, KxHandle, kxBlockAddBlockRefID,                                                                               \
      (KxHandle block, int identifier, double x, double y, double scale, double angle))                                \
    X(1, KxHandle, kxBlockAddBlockRefIDH,                                                                              \
      (KxHandle block, const KxChar* identifier, double x, double y, double scale, double angle))                      \
    X(1, KxHandle, kxBlockAddImageRef,                                                                                 \
      (KxHandle block, KxHandle imageRecord, double x, double y, double width, double height, int borderFlag))         \
    X(1, KxHandle, kxBlockAddEcw, (KxHandle block, const KxChar* fileName))                                            \
    X(1, KxHandle, kxBlockAddAttDef,                                                                                   \
      (KxHandle block, int mode, const KxChar* tag, const KxChar* prompt, const KxChar* defaultValue, double x,        \
       double y, int alignment, double height, double widthFactor, double angle, double obliqueAngle))                 \
    X(1, KxHandle, kxBlockAddViewport,                                                                                 \
      (KxHandle block, double sheetX, double sheetY, double sheetWidth, double sheetHeight, double viewCentreX,        \
       double viewCentreY, double viewScale, double viewAngle))                                                        \
    X(1, KxHandle, kxBlockAddFace,                                                                                     \
      (KxHandle block, int flags, double x1, double y1, double z1, double x2, double y2, double z2, double x3,         \
       double y3, double z3))                                                                                          \
    X(1, KxHandle, kxBlockAddFace4,                                                                                    \
      (KxHandle block, int flags, double x1, double y1, double z1, double x2, double y2, double z2, double x3,         \
       double y3, double z3, double x4, double y4, double z4))                                                         \
    X(1, KxHandle, kxBlockAddLeader,                                                                                   \
      (KxHandle block, const KxChar* text, double textX, double textY, double landingDistance, double arrowX,          \
       double arrowY, int optionBits, int alignment))                                                                  \
    X(1, KxHandle, kxBlockAddDimRot,                                                                                   \
      (KxHandle block, double x1, double y1, double x2, double y2, double textX, double textY, double angle,           \
       const KxChar* textOverride))                                                                                    \
    X(1, KxHandle, kxBlockAddDimHor,                                                                                   \
      (KxHandle block, double x1, double y1, double x2, double y2, double textY, const KxChar* textOverride))          \
    X(1, KxHandle, kxBlockAddDimVer,                                                                                   \
      (KxHandle block, double x1, double y1, double x2, double y2, double textX, const KxChar* textOverride))          \
    X(1, KxHandle, kxBlockAddDimAli,                                                                                   \
      (KxHandle block, double x1, double y1, double x2, double y2, double textX, double textY,                         \
       const KxChar* textOverride))                                                                                    \
    X(1, KxHandle, kxBlockAddDimAli2,                                                                                  \
      (KxHandle block, double x1, double y1, double x2, double y2, double offset, const KxChar* textOverride))         \
    X(1, KxHandle, kxBlockAddDimOrd,                                                                                   \
      (KxHandle block, double x, double y, double textX, double textY, int axis, const KxChar* textOverride))          \
    X(1, KxHandle, kxBlockAddDimRad,                                                                                   \
      (KxHandle block, double centreX, double centreY, double pointX, double pointY, double textX, double textY,       \
       const KxChar* textOverride))                                                                                    \
    X(1, KxHandle, kxBlockAddDimRad2,                                                                                  \
      (KxHandle block, double centreX, double centreY, double radius, double angle, double textDistance,               \
       const KxChar* textOverride))                                                                                    \
    X(1, KxHandle, kxBlockAddDimDia,                                                                                   \
      (KxHandle block, double centreX, double centreY, double pointX, double pointY, double textX, double textY,       \
       const KxChar* textOverride))                                                                                    \
    X(1, KxHandle, kxBlockAddDimDia2,                                                                                  \
      (KxHandle block, double centreX, double centreY, double radius, double angle, double textDistance,               \
       const KxChar* textOverride))                                                                                    \
    X(1, KxHandle, kxBlockAddDimAng,                                                                                   \
      (KxHandle block, double centreX, double centreY, double x1, double y1, double x2, double y2, double arcX,        \
       double arcY, double textPosition, const KxChar* textOverride))                                                  \
    X(1, KxHandle, kxBlockAddDimAng2,                                                                                  \
      (KxHandle block, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,         \
       double arcX, double arcY, double textPosition, const KxChar* textOverride))                                     \
    X(1, KxHandle, kxBlockAddRPlan, (KxHandle block))                                                                  \
    X(1, KxHandle, kxBlockAddBezier,                                                                                   \
      (KxHandle block, double startX, double startY, double startTangentAngle, double endX, double endY,               \
       double endTangentAngle))                                                                                        \
    X(1, KxHandle, kxBlockAddTIN, (KxHandle block))                                                                    \
    X(1, KxHandle, kxBlockGetLastEnt, (KxHandle block))                                                                \
    X(1, KxHandle, kxBlockGetPrevEnt, (KxHandle block, KxHandle entity))                                               \
    X(1, KxHandle, kxBlockGetEntByID, (KxHandle block, int identifier))                                                \
    X(1, KxHandle, kxBlockGetEntByIDH, (KxHandle block, const KxChar* identifier))                                     \
    X(1, KxHandle, kxBlockGetEntByKey, (KxHandle block, int key))                                                      \
    X(1, KxHandle, kxBlockGetTIN, (KxHandle block, int indexFrom0))                                                    \
    X(1, int, kxBlockUnselect, (KxHandle block))                                                                       \
    X(1, int, kxBlockUndoClear, (KxHandle block))                                                                      \
    X(1, int, kxBlockSelErase, (KxHandle block))                                                                       \
    X(1, int, kxBlockSelMove, (KxHandle block, double dx, double dy, int copyFlag, int selectResultFlag))              \
    X(1, int, kxBlockSelScale,                                                                                         \
      (KxHandle block, double baseX, double baseY, double factor, int copyFlag, int selectResultFlag))                 \
    X(1, int, kxBlockSelRotate,                                                                                        \
      (KxHandle block, double baseX, double baseY, double angle, int copyFlag, int selectResultFlag))                  \
    X(1, int, kxBlockSelMirror,                                                                                        \
      (KxHandle block, double x1, double y1, double x2, double y2, int copyFlag, int selectResultFlag))                \
    X(1, int, kxBlockSelExplode, (KxHandle block))                                                                     \
    X(1, KxHandle, kxBlockSelJoin, (KxHandle block, double tolerance))                                                 \
    X(1, int, kxEntErase, (KxHandle entity, int eraseFlag))                                                            \
    X(1, int, kxEntRotate, (KxHandle entity, double baseX, double baseY, double angle))                                \
    X(1, int, kxEntExplode, (KxHandle entity, int unused))                                                             \
    X(1, int, kxEntUpdate, (KxHandle entity))                                                                          \
    X(1, int, kxEntCopyBase, (KxHandle destination, KxHandle source))                                                  \
    X(1, int, kxEntMove, (KxHandle entity, double dx, double dy))                                                      \
    X(1, int, kxEntScale, (KxHandle entity, double baseX, double baseY, double factor))                                \
    X(1, int, kxEntMirror, (KxHandle entity, double x1, double y1, double x2, double y2))                              \
    X(1, int, kxEntOffset, (KxHandle entity, double distance))                                                         \
    X(1, int, kxEntToTop, (KxHandle entity))                                                                           \
    X(1, int, kxEntToBottom, (KxHandle entity))                                                                        \
    X(1, int, kxEntToAbove, (KxHandle entity, KxHandle otherEntity))                                                   \
    X(1, int, kxEntToUnder, (KxHandle entity, KxHandle otherEntity))                                                   \
    X(1, int, kxEntGetGrip, (KxHandle entity, int grip, double* x, double* y))                                         \
    X(1, int, kxEntPutGrip, (KxHandle entity, int gripIndex, double x, double y))                                      \
    X(1, int, kxEntUndoKeep, (KxHandle entity))                                                                        \
    X(1, int, kxIntersection, (KxHandle entity, KxHandle entity2))                                                     \
    X(1, int, kxInterGetPoint, (int index, double* x, double* y))                                                      \
    X(1, KxHandle, kxPlineAddVer, (KxHandle polyline, KxHandle vertexToInsert, double x, double y))                    \
    X(1, KxHandle, kxPlineAddVer2,                                                                                     \
      (KxHandle polyline, KxHandle vertexToInsert, double x, double y, double bulge, double startWidth,                \
       double endWidth))                                                                                               \
    X(1, int, kxPlineAddPath, (KxHandle polyline, const double* xyz, int count))                                       \
    X(1, KxHandle, kxPlineGetNextVer, (KxHandle polyline, KxHandle vertex))                                            \
    X(1, KxHandle, kxPlineGetVer, (KxHandle polyline, int indexFrom0))                                                 \
    X(1, KxHandle, kxPlineGetSeg, (KxHandle polyline, double x, double y, double tolerance))                           \
    X(1, int, kxPlineReverse, (KxHandle polyline))                                                                     \
    X(1, int, kxPlineSimple, (KxHandle polyline, int build, int stepCount))                                            \
    X(1, KxHandle, kxPlineAddVerDir, (KxHandle polyline, KxHandle vertexToStart, double angle, double distance))       \
    X(1, int, kxPlineDeleteVer, (KxHandle polyline, KxHandle vertex))                                                  \
    X(1, KxHandle, kxPlineGetFirstVer, (KxHandle polyline))                                                            \
    X(1, KxHandle, kxPlineGetLastVer, (KxHandle polyline))                                                             \
    X(1, KxHandle, kxPlineGetPrevVer, (KxHandle polyline, KxHandle vertex))                                            \
    X(1, KxHandle, kxPlineGetVerPt, (KxHandle polyline, double x, double y, double tolerance))                         \
    X(1, int, kxPlineContainPoint, (KxHandle polyline, double x, double y))                                            \
    X(1, int, kxPlineGetRoundPrm,                                                                                      \
      (KxHandle polyline, KxHandle vertex, double* x1, double* y1, double* bulge, double* x2, double* y2))             \
    X(1, KxHandle, kxMlineGetVer, (KxHandle multiline, int indexFrom0))                                                \
    X(1, KxHandle, kxMlineAddVer, (KxHandle multiline, KxHandle vertexToInsert, double x, double y))                   \
    X(1, KxHandle, kxMlineAddVerDir, (KxHandle multiline, KxHandle vertexToStart, double angle, double distance))      \
    X(1, int, kxMlineDeleteVer, (KxHandle multiline, KxHandle vertex))                                                 \
    X(1, KxHandle, kxMlineGetFirstVer, (KxHandle multiline))                                                           \
    X(1, KxHandle, kxMlineGetNextVer, (KxHandle multiline, KxHandle vertex))                                           \
    X(1, KxHandle, kxMlineGetLastVer, (KxHandle multiline))                                                            \
    X(1, KxHandle, kxMlineGetPrevVer, (KxHandle multiline, KxHandle vertex))                                           \
    X(1, KxHandle, kxMlineGetVerPt, (KxHandle multiline, double x, double y, double tolerance))                        \
    X(1, int, kxMlineGetSeg,                                                                                           \
      (KxHandle multiline, KxHandle vertex, double* x1, double* y1, double* x2, double* y2, double* width))            \
    X(1, int, kxMlineReverse, (KxHandle multiline))                                                                    \
    X(1, KxHandle, kxRPlanAddVer, (KxHandle roadPlan, double x, double y))                                             \
    X(1, int, kxRPlanSetCurve, (KxHandle vertex, double radius, double entryClothoid, double exitClothoid))            \
    X(1, int, kxRPlanSetPos, (KxHandle vertex, double x, double y))                                                    \
    X(1, int, kxRPlanDeleteVer, (KxHandle roadPlan, KxHandle vertex))                                                  \
    X(1, KxHandle, kxRPlanGetFirstVer, (KxHandle roadPlan))                                                            \
    X(1, KxHandle, kxRPlanGetNextVer, (KxHandle roadPlan, KxHandle vertex))                                            \
    X(1, KxHandle, kxRPlanGetLastVer, (KxHandle roadPlan))                                                             \
    X(1, KxHandle, kxRPlanGetPrevVer, (KxHandle roadPlan, KxHandle vertex))                                            \
    X(1, KxHandle, kxRPlanGetVer, (KxHandle roadPlan, int index))                                                      \
    X(1, int, kxRPlanGetPoint,                                                                                         \
      (KxHandle roadPlan, double chainage, double* x, double* y, double* direction, int* sense))                       \
    X(1, int, kxRPlanGetDist,                                                                                          \
      (KxHandle roadPlan, double x, double y, double* nearestX, double* nearestY, double* chainage, double* distance)) \
    X(1, int, kxVportSetView, (KxHandle viewport, double centreX, double centreY, double scale, double angle))         \
    X(1, int, kxVportFrolClear, (KxHandle viewport))                                                                   \
    X(1, int, kxVportFrolAdd, (KxHandle viewport, KxHandle layer))                                                     \
    X(1, KxHandle, kxVportFrolGet, (KxHandle viewport, int indexFrom0))                                                \
    X(1, int, kxVportIsFrol, (KxHandle viewport, KxHandle layer))                                                      \
    X(1, KxHandle, kxBlkRefGetFirstAtt, (KxHandle blockReference))                                                     \
    X(1, KxHandle, kxBlkRefGetNextAtt, (KxHandle blockReference, KxHandle attribute))                                  \
    X(1, KxHandle, kxBlkRefAddAtt, (KxHandle blockReference, const KxChar* tag, const KxChar* value))                  \
    X(1, KxHandle, kxBlkRefGetAtt, (KxHandle blockReference, const KxChar* tag))                                       \
    X(1, int, kxHatchBoundStart, (KxHandle hatch))                                                                     \
    X(1, int, kxHatchBoundPoint, (KxHandle hatch, double x, double y))                                                 \
    X(1, int, kxHatchBoundEndLoop, (KxHandle hatch))                                                                   \
    X(1, int, kxHatchBoundEnd, (KxHandle hatch))                                                                       \
    X(1, int, kxHatchGetLoopSize, (KxHandle hatch, int loopIndex))                                                     \
    X(1, int, kxHatchGetPoint, (KxHandle hatch, int pointIndex, double* pointerToX, double* pointerToY))               \
    X(1, int, kxHatchSetPattern,                                                                                       \
      (KxHandle hatch, const KxChar* patternFile, const KxChar* patternName, double scale, double angle))              \
    X(1, int, kxHatchPatStart, (KxHandle hatch))                                                                       \
    X(1, int, kxHatchPatLine,                                                                                          \
      (KxHandle hatch, double angle, double x0, double y0, double dx, double dy, int dashCount, const double* dashes)) \
    X(1, int, kxHatchPatEnd, (KxHandle hatch))                                                                         \
    X(1, int, kxRectGetPolyline, (KxHandle rectangle, double* x, double* y, double* bulge))                            \
    X(1, int, kxXlinePutDir, (KxHandle constructionLine, double dx, double dy))                                        \
    X(1, KxHandle, kxTinAddPoint, (KxHandle tin, int number, double x, double y, double z))                            \
    X(1, KxHandle, kxTinPointGetFirst, (KxHandle tin))                                                                 \
    X(1, KxHandle, kxTinPointGetNext, (KxHandle tin, KxHandle point))                                                  \
    X(1, int, kxTinClear, (KxHandle tin, int trianglesOnlyFlag))                                                       \
    X(1, int, kxTinLoad, (KxHandle tin, const KxChar* fileName, int embeddedFlag))                                     \
    X(1, int, kxTinSave, (KxHandle tin, const KxChar* fileName, int unused))                                           \
    X(1, int, kxTinAddPtype, (int a, int b, int c, int d))                                                             \
    X(1, KxHandle, kxTinAddTrian, (KxHandle tin, KxHandle point1, KxHandle point2, KxHandle point3))                   \
    X(1, int, kxTinNormalize, (KxHandle tin))                                                                          \
    X(1, int, kxTinGetZ, (KxHandle tin, double x, double y, double* z))                                                \
    X(1, int, kxTinInterLine, (KxHandle tin, double x1, double y1, double x2, double y2))                              \
    X(1, int, kxTinInterGetPoint, (KxHandle tin, int index, double* x, double* y, double* z))                          \
    X(1, int, kxTinDelPtype, (int a, int b))                                                                           \
    X(1, int, kxTinDelPoint, (KxHandle tin, KxHandle point))                                                           \
    X(1, int, kxTinDelTrian, (KxHandle tin, KxHandle triangle))                                                        \
    X(1, int, kxTinPtypeGetFirst, (int a))                                                                             \
    X(1, int, kxTinPtypeGetNext, (int a, int b))                                                                       \
    X(1, int, kxTinPtypeGetByName, (int a, int b))                                                                     \
    X(1, int, kxTinPtypeDialog, (int a, int b, int c))                                                                 \
    X(1, KxHandle, kxTinPointGetByPos, (KxHandle tin, double x, double y, double tolerance))                           \
    X(1, KxHandle, kxTinTrianGetFirst, (KxHandle tin))                                                                 \
    X(1, KxHandle, kxTinTrianGetNext, (KxHandle tin, KxHandle triangle))                                               \
    X(1, KxHandle, kxTinTrianGetByPos, (KxHandle tin, double x, double y))                                             \
    X(1, KxHandle, kxCreateWindow, (KxHandle parent, int style, int x, int y, int width, int height))                  \
    X(1, int, kxWndResize, (KxHandle window, int x, int y, int width, int height))                                     \
    X(1, int, kxWndRedraw, (KxHandle window))                                                                          \
    X(1, int, kxWndSetFocus, (KxHandle window))                                                                        \
    X(1, int, kxWndExeCommand, (KxHandle window, int commandId, int argument))                                         \
    X(1, int, kxWndCoordFromDrw, (KxHandle window, double x, double y, int* px, int* py))                              \
    X(1, int, kxWndSetCmdwin, (KxHandle window, KxHandle commandWindow))                                               \
    X(1, int, kxWndSetPropwin, (KxHandle window, KxHandle propertyWindow))                                             \
    X(1, int, kxWndStopCommand, (KxHandle window))                                                                     \
    X(1, int, kxDeleteWindow, (KxHandle window))                                                                       \
    X(1, int, kxWndSelectView, (KxHandle window, KxHandle view))                                                       \
    X(1, int, kxWndZoomRect, (KxHandle window, double x1, double y1, double x2, double y2))                            \
    X(1, int, kxWndZoomScale, (KxHandle window, double factor))                                                        \
    X(1, int, kxWndZoomMove, (KxHandle window, double dx, double dy))                                                  \
    X(1, int, kxWndCoordToDrw, (KxHandle window, int px, int py, double* x, double* y))                                \
    X(1, int, kxWndGetCursorCoord, (KxHandle window, int* px, int* py, double* x, double* y))                          \
    X(1, KxHandle, kxWndGetEntByPoint, (KxHandle window, int px, int py))                                              \
    X(1, int, kxWndGetPoint,                                                                                           \
      (KxHandle window, const KxChar* prompt, int snapOverride, int request, double* x, double* y))                    \
    X(1, int, kxWndGetPointBuf, (KxHandle window, int index, double* x, double* y))                                    \
    X(1, int, kxWndUpdateTabs, (KxHandle window))                                                                      \
    X(1, int, kxCoordDrwToWnd, (KxHandle window, double x, double y, int* px, int* py))                                \
    X(1, int, kxCoordWndToDrw, (KxHandle window, int px, int py, double* x, double* y))                                \
    X(1, int, kxColorToVal, (const KxChar* text, int* kind, int* index, int* red, int* green, int* blue))              \
    X(1, int, kxColorGetPalette, (int index, int* r, int* g, int* b))                                                  \
    X(1, int, kxColorIsRGB, (const KxChar* text))                                                                      \
    X(1, int, kxColorGetRed, (const KxChar* text))                                                                     \
    X(1, int, kxColorGetGreen, (const KxChar* text))                                                                   \
    X(1, int, kxColorGetBlue, (const KxChar* text))                                                                    \
    X(1, int, kxColorGetIndex, (const KxChar* text))                                                                   \
    X(1, int, kxColorSetPalette, (int index, int r, int g, int b))                                                     \
    X(1, KxHandle, kxCreateCmdwin, (KxHandle parent, int x, int y, int width, int height))                             \
    X(1, int, kxCmdwinResize, (KxHandle commandWindow, int x, int y, int width, int height))                           \
    X(1, int, kxCmdwinUpdate, (KxHandle commandWindow))                                                                \
    X(1, KxHandle, kxCreatePropwin, (KxHandle parent, int x, int y, int width, int height))                            \
    X(1, int, kxPropwinResize, (KxHandle propertyWindow, int x, int y, int width, int height))                         \
    X(1, int, kxPropwinUpdate, (KxHandle propertyWindow, int flag))                                                    \
    X(1, int, kxGetErrorCode, (void))                                                                                  \
    X(1, const KxChar*, kxGetErrorStr, (void))                                                                         \
    X(1, int, kxExtractPreview, (const KxChar* fileName, KxHandle memory, int capacity))                               \
    X(1, int, kxExtractFileInfo, (const KxChar* fileName, KxChar* guidText, KxChar* comment, int* user1, int* user2))  \
    X(1, int, kxFilletSetLines,                                                                                        \
      (double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4))                        \
    X(1, int, kxFillet, (double radius, double gap, double tangentLength))                                             \
    X(1, int, kxFilletGetPoint, (int index, double* x, double* y))                                                     \
    X(1, const KxChar*, kxDgGetFileName, (KxHandle window, int kind))                                                  \
    X(1, const KxChar*, kxDgGetValue,                                                                                  \
      (KxHandle window, int px, int py, const KxChar* title, const KxChar* prompt, const KxChar* initialText))         \
    X(1, int, kxDgGetValue2,                                                                                           \
      (KxHandle window, int px, int py, const KxChar* title, const KxChar* prompt, KxChar* buffer, int bufferSize))    \
    X(1, const KxChar*, kxPlugGetOption, (const KxChar* plugInName, int optionIdentifier))                             \
    X(1, int, kxPlugSetOption, (const KxChar* plugInName, int optionIdentifier, const KxChar* valueText, int flag))    \
    X(1, void, kxGetPolarPoint, (double x, double y, double angle, double distance, double* x2, double* y2))           \
    X(1, int, kxGetClientSize, (KxHandle window, int* width, int* height))                                             \
    X(1, int, kxTextOut, (KxHandle deviceContext, int x, int y, const KxChar* text, int colour))                       \
    X(1, KxHandle, kxCreateCommand, (KxHandle window, int id, const KxChar* name, int selectFirstFlag))                \
    X(1, int, kxCmdExit, (void))                                                                                       \
    X(1, int, kxCmdPrompt, (KxHandle command, const KxChar* text))                                                     \
    X(1, int, kxCmdRedraw, (KxHandle command))                                                                         \
    X(1, int, kxCmdRegen, (KxHandle command, KxHandle entityOrNull))                                                   \
    X(1, int, kxCmdClearPoints, (KxHandle command))                                                                    \
    X(1, int, kxCmdAddPoint, (KxHandle command, int key, double x, double y))                                          \
    X(1, int, kxCmdGetPoint, (KxHandle command, int key, double* x, double* y))                                        \
    X(1, int, kxCmdDrawPickbox, (KxHandle command, int px, int py))                                                    \
    X(1, KxHandle, kxCmdGetEntByPoint, (KxHandle command, int px, int py))                                             \
    X(1, int, kxCmdSelectEnt, (KxHandle command, KxHandle entityOrNull, int flag))                                     \
    X(1, int, kxCmdSetFocus, (KxHandle command))                                                                       \
    X(1, int, kxCmdSetBasePoint, (KxHandle command, int flag, double x, double y))                                     \
    X(1, int, kxCmdDrawLine, (KxHandle command, double x1, double y1, double x2, double y2))                           \
    X(1, int, kxCmdEqualPoints, (KxHandle command, double x1, double y1, double x2, double y2, int n))                 \
    X(1, int, kxPaintBegin, (KxHandle window))                                                                         \
    X(1, int, kxPaintSetPen, (int style, int width, int r, int g, int b))                                              \
    X(1, int, kxPaintSetBrush, (int r, int g, int b))                                                                  \
    X(1, int, kxPaintPixel, (double x, double y, int size, int r, int g, int b))                                       \
    X(1, int, kxPaintPoint, (double x, double y, int mode, int size))                                                  \
    X(1, int, kxPaintLine, (double x1, double y1, double x2, double y2))                                               \
    X(1, int, kxPaintPlineVer, (double x, double y))                                                                   \
    X(1, int, kxPaintPline, (int closed, int filled, int bordered))                                                    \
    X(1, int, kxPaintCircle, (double x, double y, double radius, int filled, int bordered))                            \
    X(1, int, kxPaintArc, (double x, double y, double radius, double startAngle, double sweepAngle))                   \
    X(1, int, kxPaintSetFont,                                                                                          \
      (const KxChar* faceName, double height, double angle, int bold, int italic, int underline, int strikeOut))       \
    X(1, int, kxPaintSetTextColor, (int r, int g, int b))                                                              \
    X(1, int, kxPaintText, (const KxChar* text, double x, double y, int alignment))                                    \
    X(1, int, kxPaintEnd, (void))                                                                                      \
    X(1, int, kxSurfInitialize, (int capacity, double arcStep))                                                        \
    X(1, int, kxSurfUnInitialize, (void))                                                                              \
    X(1, int, kxSurfClearTriangles, (void))                                                                            \
    X(1, int, kxSurfAddTriangle,                                                                                       \
      (double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3))             \
    X(1, int, kxSurfGetZ, (double x, double y, double* z))                                                             \
    X(1, int, kxSurfGetZ_dbg,                                                                                          \
      (double x, double y, double* z, double* x1, double* y1, double* z1, double* x2, double* y2, double* z2,          \
       double* x3, double* y3, double* z3))                                                                            \
    X(1, int, kxSurfClearPlan, (void))                                                                                 \
    X(1, int, kxSurfAddPlanVer, (double x, double y, double bulge))                                                    \
    X(1, int, kxSurfMakeSection, (void))                                                                               \
    X(1, int, kxSurfGetSectPoint, (int index, double* x, double* y, double* z))                                        \
    X(1, int, kxCSectClear, (void))                                                                                    \
    X(1, int, kxCSectBegin, (int mode))                                                                                \
    X(1, int, kxCSectAddPoint, (double x, double y))                                                                   \
    X(1, int, kxCSectEnd, (void))                                                                                      \
    X(1, int, kxCSectCalcArea, (void))                                                                                 \
    X(1, int, kxCSectGetArea, (int pieceIndex, double* area, int* vertexCount))                                        \
    X(1, int, kxCSectGetAreaPoint, (int pieceIndex, int vertexIndex, double* x, double* y))                            \
    X(1, int, kxEventReturnCode, (int value))                                                                          \
    X(1, void, kxEventsEnable, (int flag))                                                                             \
    X(1, KxEventMouseMove, kxOnEventMouseMove, (KxEventMouseMove callback))                                            \
    X(1, KxEventMouseDown, kxOnEventMouseDown, (KxEventMouseDown callback))                                            \
    X(1, KxEventMouseUp, kxOnEventMouseUp, (KxEventMouseUp callback))                                                  \
    X(1, KxEventMouseDblClk, kxOnEventMouseDblClk, (KxEventMouseDblClk callback))                                      \
    X(1, KxEventMouseSnap, kxOnEventMouseSnap, (KxEventMouseSnap callback))                                            \
    X(1, KxEventMouseLeave, kxOnEventMouseLeave, (KxEventMouseLeave callback))                                         \
    X(1, KxEventMouseWheel, kxOnEventMouseWheel, (KxEventMouseWheel callback))                                         \
    X(1, KxEventKeyDown, kxOnEventKeyDown, (KxEventKeyDown callback))                                                  \
    X(1, KxEventPaint, kxOnEventPaint, (KxEventPaint callback))                                                        \
    X(1, KxEventZoom, kxOnEventZoom, (KxEventZoom callback))                                                           \
    X(1, KxEventSelectView, kxOnEventSelectView, (KxEventSelectView callback))                                         \
    X(1, KxEventGetPoint, kxOnEventGetPoint, (KxEventGetPoint callback))                                               \
    X(1, KxEventAddCommand, kxOnEventAddCommand, (KxEventAddCommand callback))                                         \
    X(1, KxEventCmdStart, kxOnEventCmdStart, (KxEventCmdStart callback))                                               \
    X(1, KxEventCmdFinish, kxOnEventCmdFinish, (KxEventCmdFinish callback))                                            \
    X(1, KxEventCmdMouseDown, kxOnEventCmdMouseDown, (KxEventCmdMouseDown callback))                                   \
    X(1, KxEventCmdMouseUp, kxOnEventCmdMouseUp, (KxEventCmdMouseUp callback))                                         \
    X(1, KxEventCmdMouseMove, kxOnEventCmdMouseMove, (KxEventCmdMouseMove callback))                                   \
    X(1, KxEventCmdString, kxOnEventCmdString, (KxEventCmdString callback))                                            \
    X(1, KxEventAddEntity, kxOnEventAddEntity, (KxEventAddEntity callback))                                            \
    X(1, KxEventRegen, kxOnEventRegen, (KxEventRegen callback))                                                        \
    X(1, KxEventFioProgress, kxOnEventFioProgress, (KxEventFioProgress callback))                                      \
    X(1, KxEventSelection, kxOnEventSelection, (KxEventSelection callback))                                            \
    X(1, KxEventPropChanged, kxOnEventPropChanged, (KxEventPropChanged callback))                                      \
    X(1, KxEventGripSelect, kxOnEventGripSelect, (KxEventGripSelect callback))                                         \
    X(1, KxEventGripMove, kxOnEventGripMove, (KxEventGripMove callback))                                               \
    X(1, KxEventEntErase, kxOnEventEntErase, (KxEventEntErase callback))                                               \
    X(1, KxEventEntMove, kxOnEventEntMove, (KxEventEntMove callback))                                                  \
    X(1, KxEventEntRotate, kxOnEventEntRotate, (KxEventEntRotate callback))                                            \
    X(1, KxEventEntScale, kxOnEventEntScale, (KxEventEntScale callback))                                               \
    X(1, KxEventEntMirror, kxOnEventEntMirror, (KxEventEntMirror callback))                                            \
    X(1, KxEventEntProp, kxOnEventEntProp, (KxEventEntProp callback))                                                  \
    X(1, KxEventHelp, kxOnEventHelp, (KxEventHelp callback))                                                           \
    X(1, KxEventAddStr, kxOnEventAddStr, (KxEventAddStr callback))                                                     \
    X(1, KxEventFontReplace, kxOnEventFontReplace, (KxEventFontReplace callback))
