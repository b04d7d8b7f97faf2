*GRID,crlf lines
0, 0,0, 0,1
90, 0,0, 0,1

*DASHED,many dashes and odd tokens
0, 0,0, 0,1, 2,-1, 0,0, 1,-1, 3, 4, 5
nan, inf,0, 0,0.5, -1,,,2
; comment

*x,
45,0,0,0,1,0.5,-0.5
