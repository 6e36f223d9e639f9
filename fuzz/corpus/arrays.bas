DIM A(5), M$(2,3), K%(3)
A(5)=9
M$(1,2)="x"
K%(1+1)=7
PRINT A(5);M$(1,2);K%(2)
FREE A
DIM A(2)
PRINT A(2)
