; The engine's hatch patterns. Each pattern is a header line "*NAME,description" followed by one line
; per line family: angle in degrees, origin x and y, shift along the line, distance between lines,
; then up to six dash lengths (positive drawn, negative a gap, 0 a dot). An empty line or the next
; header ends a pattern.
*HORIZONTAL,Horizontal lines
0, 0,0, 0,1

*DIAGONAL,Diagonal lines
45, 0,0, 0,3.175

*CROSSED,Crossed diagonal lines
45, 0,0, 0,3.175
135, 0,0, 0,3.175

*GRID,Square grid
0, 0,0, 0,1
90, 0,0, 0,1

*DASHED,Horizontal dashes
0, 0,0, 0,1, 2,-1

*DOTTED,Rows of dots
0, 0,0, 0,1, 0,-1

*BRICKS,Brick courses
0, 0,0, 0,2
90, 0,0, 2,2, 2,-2
