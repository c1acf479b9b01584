$required_runs = ($required_runs || 0) + 1

def greet(value)
  $greeted = "hello #{value}"
end
