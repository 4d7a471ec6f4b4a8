# The first record of every channel from the example's CSV; called with the CSV and PNG paths
# as the variables csv and png (gnuplot -e "csv='...'; png='...'" plot.gp).
set datafile separator ","
set terminal pngcairo size 1200,700 noenhanced
set output png
set title "Simulated digitizer, record 0 of each channel"
set xlabel "time (s)"
set ylabel "volts"
set key outside right
plot for [c=2:9] csv using 1:c with lines title columnheader(c)
