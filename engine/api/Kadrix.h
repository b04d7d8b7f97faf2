#pragma once
// The engine's flat interface: every exported function, declared from the one table in
// kadrix_functions.h. A host either links the library or loads it and binds the names it needs.
//
// Handles are pointer-sized addresses of engine objects (0 is the null handle); every function that
// takes one checks it and answers 0, a null handle, 0.0 or an empty text when it is not a live object
// of the expected kind. Texts are zero-terminated UTF-16; a text returned by the engine lives in an
// engine buffer until the next call that fills the same buffer.
#ifdef __cplusplus
#include <cstdint>
#else
#include <stdint.h>
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef char16_t KxChar;
typedef void* KxHandle;

// Host event callbacks. window: drawing window; px, py: client pixels; x, y: drawing units; buttons
// and keys: bit sets (1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl); button: 1 left or 2 the context button.
typedef void (*KxEventMouseMove)(KxHandle window, int buttons, int keys, int px, int py, double x, double y);
typedef void (*KxEventMouseDown)(KxHandle window, int button, int keys, int px, int py, double x, double y);
typedef void (*KxEventMouseUp)(KxHandle window, int button, int keys, int px, int py, double x, double y);
typedef void (*KxEventMouseDblClk)(KxHandle window, int buttons, int keys, int px, int py, double x, double y);
typedef void (*KxEventMouseSnap)(KxHandle window, double aperture, double* x, double* y);
typedef void (*KxEventMouseLeave)(KxHandle window);
typedef void (*KxEventMouseWheel)(void);
typedef void (*KxEventKeyDown)(KxHandle window, int virtualKey, int keyData, int control, int shift);
typedef void (*KxEventPaint)(KxHandle window, KxHandle view, int phase, KxHandle deviceContext, int left, int top,
                             int right, int bottom);
typedef void (*KxEventZoom)(KxHandle window, double xMin, double yMin, double xMax, double yMax, double unitsPerPixel);
typedef void (*KxEventSelectView)(KxHandle window, KxHandle view);
typedef void (*KxEventGetPoint)(KxHandle window, KxHandle view, int request, double x, double y);
typedef void (*KxEventAddCommand)(KxHandle window);
typedef void (*KxEventCmdStart)(KxHandle command, int argument);
typedef void (*KxEventCmdFinish)(KxHandle command);
typedef void (*KxEventCmdString)(KxHandle command, const KxChar* text);
typedef void (*KxEventCmdMouseDown)(KxHandle command, int button, int keys, int px, int py, double x, double y);
typedef void (*KxEventCmdMouseUp)(KxHandle command, int button, int keys, int px, int py, double x, double y);
typedef void (*KxEventCmdMouseMove)(KxHandle command, KxHandle deviceContext, int keys, int px, int py, double x,
                                    double y);
typedef void (*KxEventAddEntity)(KxHandle drawing, KxHandle block, KxHandle entity);
typedef void (*KxEventRegen)(KxHandle drawing, KxHandle view, int percent);
typedef void (*KxEventFioProgress)(KxHandle drawing, int stage, int value, const KxChar* path);
typedef void (*KxEventSelection)(KxHandle drawing, KxHandle block, int mode, int changed, KxHandle entity, int count);
typedef void (*KxEventPropChanged)(KxHandle object, int number, KxHandle second);
typedef void (*KxEventGripSelect)(KxHandle entity, int grip, double x, double y);
typedef void (*KxEventGripMove)(KxHandle entity, int grip, double* x, double* y, double* angle, int preview);
typedef void (*KxEventEntErase)(KxHandle entity);
typedef void (*KxEventEntMove)(KxHandle entity, double dx, double dy, int preview);
typedef void (*KxEventEntRotate)(KxHandle entity, double x, double y, double angle, int preview);
typedef void (*KxEventEntScale)(KxHandle entity, double x, double y, double factor, int preview);
typedef void (*KxEventEntMirror)(KxHandle entity, double x1, double y1, double x2, double y2, int preview);
typedef void (*KxEventEntProp)(KxHandle entity, int property);
typedef void (*KxEventHelp)(KxHandle handle, int topic);
typedef void (*KxEventAddStr)(void);
typedef void (*KxEventFontReplace)(void);

#define KX_API __attribute__((visibility("default")))

#include "engine/api/kadrix_functions.h"
#include "engine/api/kadrix_ids.h"

#define KX_DECLARE_FUNCTION(built, result, name, parameters) KX_API result name parameters;
KX_FUNCTIONS(KX_DECLARE_FUNCTION)
#undef KX_DECLARE_FUNCTION

#ifdef __cplusplus
}
#endif
