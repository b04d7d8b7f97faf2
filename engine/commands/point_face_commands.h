#pragma once
// POINT places point entities, one per click, until ended. BASEPOINT sets the base point of the block
// the view shows with one click. 3DFACE makes one face from three or four clicked corners.
#include "commands/point_input_command.h"

namespace kx {

class KxCmd_POINT : public KxCmdPointInput {
public:
    static constexpr int kId = 201;
    // The first point, then every next one.
    enum Step : int { kFirstPoint = 1, kNextPoint = 2 };

    KxCmd_POINT(std::u16string_view name, KxWindow& window);

    bool Start(int param) override;
    void Finish() override {}
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

private:
    CGePoint last_;
};

class KxCmd_BASEPOINT : public KxCmdPointInput {
public:
    static constexpr int kId = 216;
    static constexpr int kPointStep = 1;

    KxCmd_BASEPOINT(std::u16string_view name, KxWindow& window);

    bool Start(int param) override;
    void Finish() override {}
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;
};

class KxCmd_FACE : public KxCmdPointInput {
public:
    enum Mode : int { kThreePoints = 0, kFourPoints = 1 };
    static constexpr int kId = 245;
    // Step n asks for corner n.
    enum Step : int { kFirstCorner = 1, kThirdCorner = 3, kFourthCorner = 4 };

    KxCmd_FACE(std::u16string_view name, KxWindow& window);

    // param 1 three corners, 2 four; any other keeps the last run's mode.
    bool Start(int param) override;
    void Finish() override {}
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    int mode = kThreePoints;

private:
    void MakeFace();

    CGePoint corners_[4];
};

} // namespace kx
