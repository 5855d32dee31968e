; Test songs, one driver command or table each, on the first voice: assembled with
; -DFIXTURE=1 -DSONGS=16 by the tests and never shipped.
;   1 glide   a3, then PORTA to a4
;   2 slide   a4 held, bending down after half a second
;   3 legato  a3 c4 struck, then e4 g4 tied (LEGATO, no new gate)
;   4 vibrato a4 with a shallow VIB, then with a deep one
;   5 filter  a low cutoff (FCUT), a sweep up (FSWEEP), the low cutoff again
;   6 chord   a3 as ARP $47, then ARP 0
;   7 accent  a4 with the instrument's sustain, then with ADSR's lower one
;   8 swing   TEMPO 8, 4: a3 and c4 a row each, long and short rows by turns
;   9 pulse   a3 whose pulse table sets a thin width and widens it, then holds
;  10 ftable  a2 twice through a low cutoff, the filter table opening each note and closing it
;  11-16      the glide again (the song count is a power of two)

!zone fixture
song_table
        !wo fx_glide, fx_slide, fx_legato, fx_vib, fx_filter, fx_chord, fx_accent, fx_swing
        !wo fx_pulse, fx_ftable, fx_glide, fx_glide, fx_glide, fx_glide, fx_glide, fx_glide

fx_ins  +ins $00, $f0, $11, 0, $08, $00, $00, $00,  0, 0, 2, F_HR    ; triangle
        +ins $00, $f0, $21, 0, $08, $00, $00, $00,  0, 0, 2, F_HR | F_FILTER  ; saw, filtered
        +tins $00, $f0, 0, fx_pt_widen - fx_pt, 0,               0, 0, 2, F_HR
        +tins $00, $f0, fx_wt_saw - fx_wt, 0, fx_ft_open - fx_ft, 0, 0, 2, F_HR | F_FILTER
fx_wt   !by 0, 0
fx_wt_saw
.saw    !by $21, 0
        !by $ff, .saw - fx_wt
fx_pt   !by 0, 0
fx_pt_widen !by PW_SET | 2, $00                 ; 1/8, then to $9d0 over a second
        !by 50, 40
        !by 0, 0
fx_ft   !by 0, 0
fx_ft_open !by F_SET, $80                       ; $80 over the cutoff, back to it in 0.6 s
        !by 32, -$40 & $ff
        !by 0, 0
TRI = $80
SAW = $81
WIDEN = $82
OPENS = $83

!macro fx .ol {
        +song 6, $00, $1f, $08, $08, $00, .ol, fx_none, fx_none, fx_ins, fx_wt
}
fx_glide  +fx ol_glide
fx_slide  +fx ol_slide
fx_legato +fx ol_legato
fx_vib    +fx ol_vib
fx_filter +song 6, $f0, $1f, $08, $08, $00, ol_filter, fx_none, fx_none, fx_ins, fx_wt
fx_chord  +fx ol_chord
fx_accent +fx ol_accent
fx_swing  +fx ol_swing
fx_pulse  +tsong 6, $00, $1f, $08, $08, $00, ol_pulse, fx_none, fx_none, fx_ins, fx_wt, fx_pt, fx_ft
fx_ftable +tsong 6, $f0, $1f, $10, $10, $00, ol_ftable, fx_none, fx_none, fx_ins, fx_wt, fx_pt, fx_ft

fx_none +stop
ol_glide  +pat p_glide
        +stop
ol_slide  +pat p_slide
        +stop
ol_legato +pat p_legato
        +stop
ol_vib  +pat p_vib
        +stop
ol_filter +pat p_filter
        +stop
ol_chord +pat p_chord
        +stop
ol_accent +pat p_accent
        +stop
ol_swing +pat p_swing
        +stop
ol_pulse +pat p_pulse
        +stop
ol_ftable +pat p_ftable
        +stop

p_glide  !by TRI, L16, a3, PORTA, 12, a4, L8, RST, END
p_slide  !by TRI, L32, SLIDE, 25, -8 & $ff, a4, L8, RST, END
p_legato !by TRI, L8, a3, c4, LEGATO, e4, LEGATO, g4, RST, END
p_vib    !by TRI, L16, VIB, 0, 9, a4, VIB, 0, 5, a4, L8, RST, END
p_filter !by SAW, FMODE, $f1, FCUT, $08, L16, a2, FSWEEP, $c0, $20, LEGATO, a2
         !by FCUT, $08, LEGATO, a2, L8, RST, END
p_chord  !by TRI, ARP, $47, L16, a3, ARP, 0, a3, L8, RST, END
p_accent !by TRI, L16, a4, ADSR, $00, $80, a4, L8, RST, END
p_swing  !by TEMPO, 8, 4, TRI, L1, a3, c4, a3, c4, a3, c4, a3, c4, a3, c4, a3, c4, L8, RST, END
p_pulse  !by WIDEN, L32, a3, L8, RST, END
p_ftable !by OPENS, L24, a2, a2, L8, RST, END
