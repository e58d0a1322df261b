#pragma once
// World-space description of a box collider: its scaled size, its centre, the centres of its six faces and its
// eight corners. The character controller builds its ray grids from it. Sides are named in the box's own frame:
// Left = -X, Right = +X, Bottom = -Y, Top = +Y, Back = -Z, Front = +Z.

#include "platform/math/Vector3.h"

namespace GameEngine {

struct BoundInfos {
    float BoundsWidth = 0.0f;    // size x times the local scale x
    float BoundsHeight = 0.0f;   // size y times the local scale y
    float BoundsDepth = 0.0f;    // size z times the local scale z
    platform::Vector3 BoundsCenter;
    platform::Vector3 BoundsLeft;
    platform::Vector3 BoundsRight;
    platform::Vector3 BoundsTop;
    platform::Vector3 BoundsBottom;
    platform::Vector3 BoundsFront;
    platform::Vector3 BoundsBack;
    platform::Vector3 LeftTopFront;
    platform::Vector3 RightTopFront;
    platform::Vector3 LeftTopBack;
    platform::Vector3 RightTopBack;
    platform::Vector3 LeftBottomFront;
    platform::Vector3 RightBottomFront;
    platform::Vector3 LeftBottomBack;
    platform::Vector3 RightBottomBack;

    BoundInfos() = default;
    BoundInfos(float boundsWidth, float boundsHeight, float boundsDepth, platform::Vector3 boundsCenter,
               platform::Vector3 boundsLeft, platform::Vector3 boundsRight, platform::Vector3 boundsTop,
               platform::Vector3 boundsBottom, platform::Vector3 boundsFront, platform::Vector3 boundsBack,
               platform::Vector3 leftTopFront, platform::Vector3 rightTopFront, platform::Vector3 leftTopBack,
               platform::Vector3 rightTopBack, platform::Vector3 leftBottomFront, platform::Vector3 rightBottomFront,
               platform::Vector3 leftBottomBack, platform::Vector3 rightBottomBack)
        : BoundsWidth(boundsWidth),
          BoundsHeight(boundsHeight),
          BoundsDepth(boundsDepth),
          BoundsCenter(boundsCenter),
          BoundsLeft(boundsLeft),
          BoundsRight(boundsRight),
          BoundsTop(boundsTop),
          BoundsBottom(boundsBottom),
          BoundsFront(boundsFront),
          BoundsBack(boundsBack),
          LeftTopFront(leftTopFront),
          RightTopFront(rightTopFront),
          LeftTopBack(leftTopBack),
          RightTopBack(rightTopBack),
          LeftBottomFront(leftBottomFront),
          RightBottomFront(rightBottomFront),
          LeftBottomBack(leftBottomBack),
          RightBottomBack(rightBottomBack) {}
};

}  // namespace GameEngine
