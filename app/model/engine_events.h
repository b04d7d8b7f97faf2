#pragma once
// The engine's events switch as the program last set it: the engine answers no question about it,
// so a pause can only give back what was on before if every switch goes through here.

// Switches the engine's events on or off and remembers it.
void SwitchEngineEvents(bool on);
// What the program last switched them to; on until it switches them off.
bool EngineEventsOn();

// Events off for the object's life, then back to what they were before.
class EngineEventsPause {
public:
    EngineEventsPause() : wasOn(EngineEventsOn()) { SwitchEngineEvents(false); }
    ~EngineEventsPause() { SwitchEngineEvents(wasOn); }
    EngineEventsPause(const EngineEventsPause&) = delete;
    EngineEventsPause& operator=(const EngineEventsPause&) = delete;

private:
    bool wasOn;
};
